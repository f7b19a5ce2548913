#include <optional>

#include "dos/files.h"
#include "dos/printer.h"
#include "installer/install.h"
#include "installer/install_error_handler.h"
#include "tui/dialog_loop.h"
#include "tui/kit.h"

namespace installer {

namespace {

// True when the user is ready to print.
bool PrinterReadyQuestion() {
  int row = 0, col = 0;
  tui::KIT_WinOpen(row, col, 7, 40, DisplayName + "-Install ", tui::KIT_DialogColors().frameStyle);
  tui::KIT_Text(2, 2, "Machen Sie Ihren Drucker startklar !");
  const int nextButton = tui::KIT_Button(4, 2, "    ^Weiter    ");
  const int cancelButton = tui::KIT_Button(4, 23, "  ^Abbrechen  ");
  SetStatus(" ");
  bool ready = false;
  tui::DialogRules rules;
  rules.onEnter = [&](int control) {
    ready = control == nextButton;
    return control == nextButton || control == cancelButton ? tui::DialogStep::Leave : tui::DialogStep::Stay;
  };
  tui::KIT_DialogLoop(rules);
  tui::KIT_WinClose();
  return ready;
}

}  // namespace

// The manual goes out line by line exactly as it stands, so its own form
// feeds make the pages. A printer that fails mid-way gets the line it lost
// again when the user answers "Ja".
void PrintManual() {
  if (!PrinterReadyQuestion()) return;
  int row = 0, col = 0;
  tui::KIT_WinOpen(row, col, 4, 34, DisplayName + "-Install ", tui::KIT_DialogColors().frameStyle);
  tui::KIT_Text(2, 2, " Etwas Geduld. Ich drucke....");
  tui::KIT_Refresh();
  std::optional<dos::TextReader> manual;
  Attempt([&] { manual.emplace(ManualFile); });
  std::string line;
  while (Attempt([&] { return manual->readLine(line); })) {
    Attempt([&] { dos::PrintLine(line); });
  }
  manual.reset();
  tui::KIT_WinClose();
}

}  // namespace installer
