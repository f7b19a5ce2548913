// LEXIKANT: the real devices around the trainer. Whatever way the trainer
// ends, the terminal is given back as it was found.
#include <exception>
#include <iostream>
#include <memory>
#include <new>

#include "dos/drives.h"
#include "dos/printer.h"
#include "dos/program.h"
#include "pc/clock.h"
#include "pc/terminal_console.h"
#include "pc/terminal_speaker.h"
#include "trainer/trainer.h"
#include "tui/kit.h"

int main(int argc, char** argv) {
  dos::SetCommandLine(argc, argv);
  dos::InitDrivesFromEnvironment();
  dos::InitPrinterFromEnvironment();

  std::unique_ptr<pc::TerminalConsole> console;
  try {
    console = pc::OpenTerminalConsole();
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  pc::SystemClock clock;
  pc::TerminalSpeaker speaker(*console);
  dos::SetConsole(console.get());
  tui::KIT_Init(*console, clock, speaker);

  int status = 1;
  try {
    status = trainer::RunTrainer();
  } catch (const std::exception& e) {
    console->restore();
    std::cerr << "Lexikant wurde wegen eines internen Fehlers beendet: " << e.what() << "\n";
    return 1;
  } catch (...) {
    console->restore();
    std::cerr << "Lexikant wurde wegen eines internen Fehlers beendet.\n";
    return 1;
  }
  dos::SetConsole(nullptr);
  console->restore();
  return status;
}
