/*
 * Prepares the DOS services, then the console, and binds the toolkit to them before it calls the
 * body. A console that fails to open gives status 2, an exception out of the body status 1.
 */
#include "tui/program_host.h"

#include <exception>
#include <iostream>
#include <memory>

#include "dos/drives.h"
#include "dos/printer.h"
#include "dos/program.h"
#include "pc/clock.h"
#include "pc/terminal_console.h"
#include "pc/terminal_speaker.h"
#include "tui/kit.h"

namespace tui {

int RunOnTerminal(int argc, char** argv, std::string_view programName, const std::function<int()>& body) {
  dos::SetCommandLine(argc, argv);
  dos::InitDrivesFromEnvironment(programName);
  dos::RequireProgramOnDrives(programName);
  dos::InitPrinterFromEnvironment(programName);

  std::unique_ptr<pc::TerminalConsole> console;
  try {
    console = pc::OpenTerminalConsole(programName);
  } catch (const std::exception& error) {
    std::cerr << programName << ": " << error.what() << "\n";
    return 2;
  }
  pc::SystemClock clock;
  pc::TerminalSpeaker speaker(*console);
  dos::SetConsole(console.get());
  KIT_Init(*console, clock, speaker);

  int status = 1;
  try {
    status = body();
  } catch (const std::exception& error) {
    // Restored before the message, so that it is written to the terminal as the user had it.
    console->restore();
    std::cerr << programName << " wurde wegen eines internen Fehlers beendet: " << error.what() << "\n";
  } catch (...) {
    console->restore();
    std::cerr << programName << " wurde wegen eines internen Fehlers beendet.\n";
  }
  // Cleared before console goes out of scope, or the DOS side would keep a dangling pointer.
  dos::SetConsole(nullptr);
  console->restore();
  return status;
}

}  // namespace tui
