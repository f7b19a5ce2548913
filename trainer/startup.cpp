// From program start to the first pass of the main loop, and the state that
// lives for the whole run.
#include <string>

#include "dos/program.h"
#include "dos/runtime_error.h"
#include "trainer/data_file_open.h"
#include "trainer/error_handler.h"
#include "trainer/integrity_check.h"
#include "trainer/menu_items.h"
#include "trainer/program_menu.h"
#include "trainer/review.h"
#include "trainer/trainer.h"
#include "tui/colors.h"
#include "tui/kit.h"
#include "vocab/vocabulary.h"

namespace trainer {

namespace {

constexpr int DialogColorScheme = 4;
constexpr int HelpColorScheme = 1;

void InitialiseRange() {
  vocab::TrainerState& s = TheRun.state;
  s.LastRecord = vocab::RecordCount(s.DataFile);
  s.WholeFileSelected = 1;
  s.FirstRecord = 1;
  s.BlockCount = vocab::CountBlocks(s.DataFile);
  s.RangeText = " 1-" + vocab::NumberText(s.BlockCount);
}

}  // namespace

RunState TheRun;

void ResetRunState() { TheRun = RunState{}; }

vocab::TrainerState& State() { return TheRun.state; }

void Chime() {
  tui::KIT_Tone(400, 0.4);
  tui::KIT_Tone(600, 0.3);
}

void CheckProgramFile() {
  if (ProgramFileIntact(dos::ProgramHostPath())) return;
  Chime();
  MsgResult =
      static_cast<std::int16_t>(tui::KIT_MsgBox("Warnung: Die Programmdatei wurde verändert!"_cp,
                                                "Möglicherweise ist sie von einem Virus befallen."_cp, 'i'));
  if (MsgResult == 2) tui::KIT_Help(MessageHelpFile, "virus");
}

void StartUp() {
  const std::string programDirectory = tui::KIT_ExeDir();
  MainHelpFile = programDirectory + "lexikant.hlp";
  MessageHelpFile = programDirectory + "lx.hlp";

  tui::KIT_ColorScheme(DialogColorScheme);
  tui::KIT_HelpScheme(HelpColorScheme);
  tui::KIT_Desktop(tui::color::Desktop);
  BuildMenuBar();
  tui::StatusLineOn = -1;
  CheckProgramFile();

  // From here on every runtime error goes to the handler. One that ends the
  // program leaves through ShutDown.
  OpenDataFile(programDirectory);
  InitialiseRange();
  OpenLearningRecord();
}

int RunTrainer() {
  ResetRunState();
  try {
    StartUp();
    MainLoop();
  } catch (const ProgramEnded& end) {
    return end.status;
  } catch (const dos::RuntimeError&) {
    // Only a failure that no handler could take (before it is armed, or
    // inside the handler itself) gets here; the program still ends through
    // the one door, with the screen cleared.
    try {
      ShutDown(ErrorEndStatus);
    } catch (const ProgramEnded&) {
    }
    return ErrorEndStatus;
  }
  return 0;
}

}  // namespace trainer
