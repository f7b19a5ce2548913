// INSTALL: the real devices around the installer. The terminal is given back
// on every way out; the console restores it also on signals and crashes.
#include <cstdio>
#include <exception>
#include <memory>

#include "dos/drives.h"
#include "dos/printer.h"
#include "dos/program.h"
#include "installer/install.h"
#include "pc/clock.h"
#include "pc/terminal_console.h"
#include "pc/terminal_speaker.h"
#include "tui/kit.h"

int main(int argc, char** argv) {
  dos::SetCommandLine(argc, argv);
  dos::InitDrivesFromEnvironment();
  dos::InitPrinterFromEnvironment();

  std::unique_ptr<pc::TerminalConsole> console;
  try {
    console = pc::OpenTerminalConsole();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "INSTALL: %s\n", error.what());
    return 2;
  }
  pc::SystemClock clock;
  pc::TerminalSpeaker speaker(*console);
  dos::SetConsole(console.get());
  tui::KIT_Init(*console, clock, speaker);

  int status = 1;
  try {
    status = installer::RunInstaller();
  } catch (const std::exception& error) {
    console->restore();
    std::fprintf(stderr, "INSTALL: Unerwarteter Fehler: %s\n", error.what());
  }
  console->restore();
  return status;
}
