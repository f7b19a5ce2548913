/*
 * Runs the installer from start to exit status. RunInstaller resets the state, checks the shipped
 * files and then branches to uninstalling or to InstallSteps, which leads from the welcome through
 * drive, directory and copying to the final menu. Control travels back by exceptions: the two
 * drive continuations restart the loop in InstallSteps, and ProgramEnded unwinds everything to
 * RunInstaller. The helpers for status line, beep, cancelling and banded windows are shared with
 * the other steps.
 */
#include "dos/drives.h"
#include "dos/program.h"
#include "installer/colors.h"
#include "installer/install.h"
#include "installer/install_error_handler.h"
#include "pc/cp437.h"
#include "tui/colors.h"
#include "tui/dialog_loop.h"
#include "tui/kit.h"

namespace installer {

namespace {

// Everything between the welcome and the final menu. The error handler sends
// the user back to the drive step by throwing; the windows the abandoned step
// left open are closed here before the step starts again.
void InstallSteps() {
  State().phase = Phase::Installing;
  WelcomeDialog();
  // Taken after the welcome window has closed, so a restart closes just the windows opened by the
  // drive step and those after it.
  const int depth = tui::KIT_WindowDepth();
  bool detect = true;
  for (;;) {
    try {
      // Set on every pass, because the abandoned one may have got as far as another phase.
      State().phase = Phase::Installing;
      if (detect) DetectDrives();
      DriveDialog();
      DirectoryDialog();
      CreateTargetPath();
      CopyRun();
      // Only the target drive's current directory moves; the current drive
      // stays the one the program was started from.
      std::string installed = State().TargetDrive + "\\" + State().TargetDir;
      while (installed.size() > 3 && installed.back() == '\\') installed.pop_back();
      // The trailing backslashes are gone by now: a typed "NEU\" on C: arrives here as "C:\NEU".
      Attempt([&] { dos::ChangeDirectory(installed); });
      tui::KIT_Desktop(tui::color::Desktop);
      State().phase = Phase::FinalMenu;
      FinalMenu();
      ProgramEnd();
    } catch (const BackToDriveDetection&) {
      detect = true;
    } catch (const BackToDriveDialog&) {
      detect = false;
    }
    // Reached only through one of the two catch blocks, since the try block itself ends by
    // throwing.
    tui::KIT_CloseWindowsTo(depth);
  }
}

}  // namespace

void SetStatus(std::string_view text) {
  tui::StatusLineOn = -1;
  tui::StatusText = std::string(text);
}

void ErrorBeep() {
  tui::KIT_Tone(750, 0.4);
  tui::KIT_Tone(600, 0.3);
}

void ProgramEnd(int status) {
  tui::KIT_MouseHide();
  tui::KIT_ClearScreen(tui::color::PlainScreen);
  tui::KIT_Refresh();
  // ProgramEnded is no dos::RuntimeError, so Attempt lets it pass instead of treating it as a
  // failed operation.
  throw ProgramEnded{status};
}

void ConfirmCancel() {
  ErrorBeep();
  const int answer = tui::KIT_MsgBox(DisplayName + " wurde noch nicht vollständig eingerichtet."_cp,
                                     "Soll " + DisplayName + "-Install trotzdem abgebrochen werden?", '?');
  // Answer 1 is "Ja". Any other answer returns, and the caller keeps its dialog open.
  if (answer == 1) ProgramEnd();
}

void OpenBandedWindow(int& row, int& col, int height, const std::string& title) {
  tui::KIT_WinOpen(row, col, height, 50, title, tui::KIT_DialogColors().frameStyle);
  tui::KIT_SetColor(color::DialogText);
  // Nine rows from offset 3 give rows 3 to 11, and 48 of the 50 columns leave the frame's colours
  // alone on both sides.
  tui::KIT_FillAttr(tui::KIT_WinRow() + 3, tui::KIT_WinCol() + 1, 9, 48, color::Band);
}

bool UninstallRequested(std::string_view commandTail) {
  // Only leading blanks are skipped: "  -" asks for an uninstall, "- " with a blank behind it does
  // not, and a tail that is empty or all blanks finds no first character.
  const auto first = commandTail.find_first_not_of(' ');
  return first != std::string_view::npos && commandTail.substr(first) == "-";
}

tui::DialogRules CancellableStep(int cancelButton, std::function<tui::DialogStep(int control)> onEnter) {
  tui::DialogRules rules;
  rules.onEsc = [] {
    ConfirmCancel();
    return tui::DialogStep::Stay;
  };
  // The callback is moved into the rule, which outlives this call.
  rules.onEnter = [cancelButton, onEnter = std::move(onEnter)](int control) {
    if (control != cancelButton) return onEnter(control);
    ConfirmCancel();
    return tui::DialogStep::Stay;
  };
  return rules;
}

void WelcomeDialog() {
  int row = 0, col = 0;
  OpenBandedWindow(row, col, 17, DisplayName + "-Install ");
  const int nextButton = tui::KIT_Button(14, 4, "    ^Weiter    ");
  const int cancelButton = tui::KIT_Button(14, 30, "  ^Abbrechen  ");
  tui::KIT_WinPutText(3, 10, "Wilkommen bei " + DisplayName + "-Install");
  tui::KIT_WinPutText(5, 2, DisplayName + " wird jetzt auf Ihre Festplatte über-"_cp);
  tui::KIT_WinPutText(6, 2, "tragen. ");
  tui::KIT_WinPutText(7, 2, "Das Ziellaufwerk und -verzeichnis können Sie "_cp);
  tui::KIT_WinPutText(8, 2, "bei Bedarf selbst bestimmen, bzw. ändern."_cp);
  tui::KIT_WinPutText(10, 2, "Alles andere läuft automatisch ab. Viel Spaß !"_cp);
  SetStatus(" ");
  tui::KIT_DialogLoop(CancellableStep(cancelButton, [=](int control) {
    return control == nextButton ? tui::DialogStep::Leave : tui::DialogStep::Stay;
  }));
  tui::KIT_WinClose();
}

int RunInstaller() {
  State() = InstallState{};
  try {
    try {
      tui::KIT_ColorScheme(4);
      tui::KIT_Desktop(tui::color::Desktop);
      // Comes before the branch, so an uninstall also needs the complete set of files in the
      // current directory. For an installation it supplies the byte total used by the space check
      // and the total bar.
      CheckShippedFiles();
      if (UninstallRequested(dos::CommandLine())) {
        State().phase = Phase::Uninstalling;
        Uninstall();
      } else {
        InstallSteps();
      }
    } catch (const dos::RuntimeError& error) {
      // Every file and drive call runs under Attempt; this only catches what
      // slipped past, so that no failure ends the program unexplained.
      State().phase = Phase::StartUp;
      // The handler may itself throw ProgramEnded, which a catch beside this one would miss; hence
      // the outer try. If it returns, there is no operation to repeat, so the run ends with status
      // 1.
      InstallErrorHandler(error);
      ProgramEnd(1);
    }
  } catch (const ProgramEnded& end) {
    return end.status;
  }
  return 0;
}

}  // namespace installer
