/*
 * Shows the menu that follows a finished installation and starts printing, reading or the trainer
 * from its buttons. None of its handlers asks the dialog loop to leave: ending the program throws
 * ProgramEnded through to RunInstaller, while BackToFinalMenu is caught here and brings the user
 * back to the same menu window.
 */
#include "installer/install.h"
#include "installer/install_error_handler.h"
#include "pc/cp437.h"
#include "tui/dialog_loop.h"
#include "tui/kit.h"

namespace installer {

void FinalMenu() {
  const InstallState& state = State();
  int row = 0, col = 0;
  OpenBandedWindow(row, col, 20, DisplayName + "-Install ");
  const int printButton = tui::KIT_Button(14, 3, " ^Handbuch drucken ");
  const int readMeButton = tui::KIT_Button(14, 27, "  ^READ.ME lesen   ");
  const int startButton = tui::KIT_Button(17, 3, " ^" + DisplayName + " starten ");
  const int endButton = tui::KIT_Button(17, 27, "  ^Install beenden ");
  tui::KIT_WinPutText(3, 21, "Fertig !");
  tui::KIT_WinPutText(4, 2, "Alle Dateien wurden erfolgreich installiert.");
  tui::KIT_WinPutText(6, 2, "Drucken Sie jetzt das Handbuch aus und lesen ");
  tui::KIT_WinPutText(7, 2, "Sie nebenbei das READ.ME. ");
  tui::KIT_WinPutText(8, 2, "In Zukunft können Sie "_cp + DisplayName + " so aufrufen:");
  tui::KIT_WinPutText(10, 2, "CD " + state.TargetDrive + "\\" + UpperCase(state.TargetDir) + "  [ENTER]");
  tui::KIT_WinPutText(11, 2, ProgramBase + "   [ENTER]");
  // Set once: after printing or reading, the hint of that step stays.
  SetStatus(std::string(29, ' '));
  // Measured with the menu already open, so that closing down to this depth removes what a failed
  // step left on top but keeps the menu itself.
  const int depth = tui::KIT_WindowDepth();
  // The menu is left only by ending the program.
  tui::DialogRules rules;
  rules.onEsc = []() -> tui::DialogStep { ProgramEnd(); };
  rules.onEnter = [=](int control) {
    if (control == printButton) PrintManual();
    if (control == readMeButton) ShowReadMe();
    if (control == startButton) StartTrainer();
    if (control == endButton) {
      tui::KIT_WinClose();
      ProgramEnd();
    }
    return tui::DialogStep::Stay;
  };
  // Each pass re-enters the dialog on the existing window and buttons, so the captured button
  // numbers stay valid after an error.
  for (;;) {
    try {
      tui::KIT_DialogLoop(rules);
    } catch (const BackToFinalMenu&) {
      tui::KIT_CloseWindowsTo(depth);
    }
  }
}

}  // namespace installer
