/*
 * Turns a runtime error into a message and a decision, based on the error code and State().phase.
 * Called from the catch block in Attempt, it returns only when the user agrees to retry after a
 * paper or device error; otherwise an exception carries control to an earlier step or out of the
 * program.
 */
#include "installer/install_error_handler.h"

#include "dos/drives.h"
#include "dos/files.h"
#include "installer/install.h"
#include "pc/cp437.h"
#include "pc/number_text.h"
#include "tui/kit.h"

namespace installer {

using pc::NumberText;

void InstallErrorHandler(const dos::RuntimeError& error) {
  ErrorBeep();
  const int code = error.code();
  const Phase phase = State().phase;
  // Only these phases run inside InstallSteps, which catches the drive continuations; elsewhere
  // the program ends with status 1.
  const bool inInstall = phase == Phase::Installing || phase == Phase::FinalMenu;

  if (code == dos::err::OutOfPaper || code == dos::err::DeviceIoError) {
    // A retry returns before CloseAllFiles, so the repeated operation still finds its files open.
    if (tui::KIT_MsgBox("Machen Sie Ihren Drucker bereit !", " Weitermachen ? ", '?') == 1) return;
    dos::CloseAllFiles();
    if (phase == Phase::FinalMenu) throw BackToFinalMenu{};
    // Outside printing (a read error while copying) the final menu would
    // claim a complete installation; the drive step lets the user try again
    // or cancel instead.
    if (phase == Phase::Installing) throw BackToDriveDetection{};
    ProgramEnd(1);
  }
  if (code == dos::err::PermissionDenied) {
    tui::KIT_MsgBox("Zugriff verweigert", "Vermutlich ist das Laufwerk schreibgeschützt!"_cp, '!');
    dos::CloseAllFiles();
    if (inInstall) throw BackToDriveDetection{};
    ProgramEnd(1);
  }
  if (code == dos::err::DiskNotReady) {
    std::string drive = State().TargetDrive;
    // TargetDrive is empty until a drive has been chosen; the current drive is named instead.
    if (drive.empty()) drive = std::string(1, dos::CurrentDrive()) + ":";
    tui::KIT_MsgBox("Laufwerk " + drive + " nicht OK !", "Bitte machen Sie das Laufwerk bereit.", '!');
    dos::CloseAllFiles();
    if (inInstall) throw BackToDriveDialog{};
    ProgramEnd(1);
  }
  tui::KIT_MsgBox("Unbekannter Fehler " + NumberText(code) + " aufgetreten",
                  DisplayName + "-Install wird abgebrochen!", '!');
  ProgramEnd(1);
}

}  // namespace installer
