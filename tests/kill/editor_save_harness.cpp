// The trainer on a scripted console that opens the editor and saves pairs
// one after the other as fast as it can, for the kill test to stop at any
// moment. Program directory and vocabulary file are those of a real start:
// the directory is drive C:, the program file C:\LEXIKANT.EXE lies in it.
//
//   editor_save_harness DIRECTORY COUNT
//
// Saves the pairs "Wort n" / "Übersetzung n" for n = 1 .. COUNT (COUNT 0 only
// starts the trainer, which undoes what a killed writer left unfinished) and
// ends with status 0 when the script is done.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/program.h"
#include "pc/clock.h"
#include "pc/cp437.h"
#include "pc/keys.h"
#include "pc/scripted_console.h"
#include "pc/speaker.h"
#include "trainer/integrity_check.h"
#include "trainer/trainer.h"
#include "tui/kit.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: editor_save_harness DIRECTORY COUNT\n";
    return 2;
  }
  const std::string directory = argv[1];
  const int count = std::atoi(argv[2]);
  // Written once: a program file cut by a kill would stop the next start at
  // the integrity warning.
  const std::string programFile = directory + "/LEXIKANT.EXE";
  if (!std::ifstream(programFile)) {
    const std::string partial = programFile + ".part";
    std::ofstream(partial, std::ios::binary)
        << trainer::StampedImage("MZ image of the trainer for the kill test");
    std::rename(partial.c_str(), programFile.c_str());
  }
  pc::ScriptedConsole console;
  pc::FixedClock clock;
  pc::RecordingSpeaker speaker;
  tui::KIT_Init(console, clock, speaker);
  dos::InitDrives({{'C', directory}});
  dos::SetProgramPath("C:\\LEXIKANT.EXE");
  dos::SetConsole(&console);

  if (count > 0) {
    console.key(pc::key::Alt('v'));
    console.key(pc::key::Char('d'));
  }
  for (int n = 1; n <= count; ++n) {
    console.type("Wort " + std::to_string(n));
    console.key(pc::key::Enter);
    console.type("Übersetzung "_cp + std::to_string(n));
    console.key(pc::key::Enter);
    console.key(pc::key::Enter);
  }
  try {
    trainer::RunTrainer();
  } catch (const pc::ScriptExhausted&) {
    // The run stopped inside the trainer, which still holds its file.
    trainer::State().DataFile.close();
    dos::CloseAllFiles();
    dos::SetConsole(nullptr);
    return 0;
  }
  std::cerr << "editor_save_harness: the trainer ended before the script did\n";
  return 1;
}
