#pragma once
// The trainer program: its entry, the main loop, shutdown, and the state and
// names its features share.
#include <cstdint>
#include <string>

#include "trainer/run_state.h"
#include "vocab/trainer_state.h"

namespace trainer {

// Thrown by ShutDown and caught by RunTrainer, so the program ends through
// one door (and a test can run the trainer in process).
struct ProgramEnded {
  int status = 0;  // the program's exit status
};
// The exit status of an end through the error handler: the run failed,
// whatever the screen said before it was cleared.
constexpr int ErrorEndStatus = 1;

// Start-up, then MainLoop until ShutDown. Returns the exit status.
int RunTrainer();
// Runs the main loop; returns only by ProgramEnded.
void MainLoop();
// Closes all files, clears the screen light grey on black, ends the program
// with `status` as its exit status.
[[noreturn]] void ShutDown(int status = 0);
// 400 Hz for 0.4 ticks, then 600 Hz for 0.3 ticks.
void Chime();
// "Modus: F/D  Vokabelblock:" or "Modus: D/F  Vokabelblock:", from Direction;
// the range text follows it in the status line (mode_text.cpp).
std::string ModeText();

// The trainer's shared state, part of the run state (reset by RunTrainer).
vocab::TrainerState& State();

// The features, each entered from the main loop and returning to it.
void SettingsDialog();  // settings_dialog.cpp
// Closes the open dialog and applies the chosen blocks; the record editor
// passes true, so a whole-file range stays selected.
void RangeRefresh(bool byEditor);  // settings_dialog.cpp
void LearnMode();                  // learn_mode.cpp
void Quiz();                       // quiz.cpp
void Search();                     // search.cpp
void RecordEditor();               // record_editor.cpp
void ListWindow();                 // list_window.cpp

}  // namespace trainer
