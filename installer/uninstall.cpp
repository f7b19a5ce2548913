#include <cstdio>

#include "dos/drives.h"
#include "dos/file_lock.h"
#include "dos/files.h"
#include "dos/program.h"
#include "dos/runtime_error.h"
#include "installer/install.h"
#include "installer/install_error_handler.h"
#include "pc/cp437.h"
#include "tui/dialog_loop.h"
#include "tui/kit.h"

namespace installer {

namespace {

std::function<void(std::string_view)>& PlainOutput() {
  static std::function<void(std::string_view)> sink;
  return sink;
}

// True when the user chose "Löschen!".
bool UninstallDialog() {
  int row = 0, col = 0;
  OpenBandedWindow(row, col, 17, DisplayName + "-Uninstall ");
  const int eraseButton = tui::KIT_Button(14, 4, "   ^Löschen!   "_cp);
  const int cancelButton = tui::KIT_Button(14, 30, "  ^Abbrechen  ");
  tui::KIT_WinPutText(3, 9, "Wilkommen bei " + DisplayName + "-Uninstall");
  tui::KIT_WinPutText(5, 2, "Uninstall wird jetzt das Verzeichnis und  ");
  tui::KIT_WinPutText(6, 2, "alle Dateien löschen, die mit INSTALL in "_cp);
  tui::KIT_WinPutText(7, 2, "das aktuelle Verzeichnis übertragen wurden "_cp);
  tui::KIT_WinPutText(9, 2, "Betätigen Sie jetzt den Button 'Löschen'."_cp);
  tui::KIT_WinPutText(10, 2, "Ein Abbruch ist danach nicht mehr möglich!"_cp);
  SetStatus(" ");
  bool erase = false;
  tui::DialogRules rules;
  rules.onEnter = [&](int control) {
    erase = control == eraseButton;
    return control == eraseButton || control == cancelButton ? tui::DialogStep::Leave : tui::DialogStep::Stay;
  };
  tui::KIT_DialogLoop(rules);
  return erase;
}

// A file that stays would make the directory stay too; the install-mode
// answer (back to the drive step) does not fit here, so the user is told
// which file it is.
void DeleteListedFile(const std::string& name) {
  try {
    dos::DeleteFile(name);
  } catch (const dos::RuntimeError&) {
    ErrorBeep();
    tui::KIT_MsgBox("Die Datei " + name + " kann nicht gelöscht werden!"_cp,
                    DisplayName + "-Uninstall wird abgebrochen!", '!');
    ProgramEnd(1);
  }
}

}  // namespace

void SetPlainOutput(std::function<void(std::string_view cp437)> sink) { PlainOutput() = std::move(sink); }

void WritePlainOutput(std::string_view cp437) {
  if (PlainOutput()) {
    PlainOutput()(cp437);
    return;
  }
  // Written to the terminal the user gets back, so that it stays visible.
  tui::KIT_Console().restore();
  const std::string text = pc::Cp437ToUtf8Text(cp437);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void Uninstall() {
  if (!UninstallDialog()) ProgramEnd();
  tui::KIT_WinClose();
  const auto lock = HoldVocabularyFile(VocabularyName, "Uninstall");
  for (const std::string& name : InstallFileList) {
    if (name == ListEnd) break;
    DeleteListedFile(name);
  }
  const char drive = dos::CurrentDrive();
  const std::string directory = std::string(1, drive) + ":" + dos::CurrentDirectory(drive);
  Attempt([&] {
    // A root has no parent; going on would try to remove the root itself.
    if (dos::CurrentDirectory(drive) == "\\") throw dos::RuntimeError(dos::err::PathNotFound, "..");
    dos::ChangeDirectory("..");
  });
  // The name goes to the interpreter as data: its own rd removes the
  // directory, and an outside COMSPEC gets the command line as one argument.
  Attempt([&] { dos::RunCommandInterpreter("rd " + directory); });
  tui::KIT_MouseHide();
  WritePlainOutput("\r\n" + DisplayName + " wurde gelöscht! Tschüss...\r\n"_cp);
  throw ProgramEnded{0};
}

}  // namespace installer
