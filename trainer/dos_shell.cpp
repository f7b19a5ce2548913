// Menu "Programm", item "Betriebssystem": a DOS shell for the time the user
// needs it, through a small batch file next to the program.
#include <string>

#include "dos/files.h"
#include "dos/program.h"
#include "pc/cp437.h"
#include "trainer/program_menu.h"
#include "trainer/trainer.h"
#include "tui/colors.h"
#include "tui/kit.h"

namespace trainer {

namespace {

void WriteShellBatch(const std::string& path) {
  dos::FileWriter batch(path);
  batch.writeLine("echo          ╔══════════════════════════════════════════════════════╗"_cp);
  batch.writeLine("echo          ║ Tippen Sie 'EXIT' ein, um zu Lexikant zurückzukehren ║"_cp);
  batch.writeLine("echo          ╚══════════════════════════════════════════════════════╝"_cp);
  batch.writeLine("prompt [" + ProgramTitle + "] $p$g");
  batch.writeLine("command.com");
  batch.close();
}

}  // namespace

void RunDosShell() {
  tui::KIT_ClearScreen(tui::color::PlainScreen);
  tui::KIT_Refresh();
  const std::string batchPath = tui::KIT_ExeDir() + "lex.bat";
  try {
    WriteShellBatch(batchPath);
    // The interpreter takes the batch path as its own argument, never
    // through a host shell, so no character of the path can turn into a
    // command.
    dos::RunCommandInterpreter(batchPath);
  } catch (...) {
    // The error goes to the handler; its message belongs on the desktop, not
    // on the cleared screen.
    tui::KIT_Desktop(tui::color::Desktop);
    throw;
  }
  dos::DeleteFile(batchPath);
  tui::KIT_Desktop(tui::color::Desktop);
}

}  // namespace trainer
