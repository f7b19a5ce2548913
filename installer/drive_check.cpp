/*
 * Finds the drives on offer and lets the user pick one that is ready and has enough room.
 * DetectDrives fills the shared drive list and DriveDialog makes one button per entry, so
 * detection has to run at least once before the dialog. The choice is left in the shared state as
 * letter and colon, for the directory step to build its path on.
 */
#include "dos/drives.h"
#include "installer/colors.h"
#include "installer/install.h"
#include "installer/install_error_handler.h"
#include "pc/cp437.h"
#include "tui/dialog_loop.h"
#include "tui/kit.h"

namespace installer {

namespace {

// Drives beyond F: are never offered, even where the system has them.
constexpr char FirstOfferedDrive = 'A';
constexpr char LastOfferedDrive = 'F';

bool EnoughSpace(char letter) {
  // The required size is the sum CheckShippedFiles built up earlier. It is signed while the free
  // space is not, so zero and negative values are settled before the cast; a negative one would
  // otherwise turn into a huge number. Exactly enough space passes.
  const std::uint64_t free = Attempt([&] { return dos::FreeBytes(letter); });
  const std::int64_t required = State().RequiredBytes;
  return required <= 0 || free >= static_cast<std::uint64_t>(required);
}

// A drive that is not ready or too small is refused with a message.
bool DriveUsable(const std::string& drive) {
  const char letter = drive[0];
  if (!Attempt([&] { return dos::DriveReady(letter); })) {
    ErrorBeep();
    tui::KIT_MsgBox("Laufwerk " + drive + " nicht OK !", "Bitte machen Sie das Laufwerk bereit.", '!');
    return false;
  }
  if (!EnoughSpace(letter)) {
    ErrorBeep();
    tui::KIT_MsgBox("Auf Laufwerk " + drive + " ist nicht genügend Platz!"_cp,
                    "Schaffen Sie Platz oder wählen sie ein anderes Laufwerk."_cp, 'i');
    return false;
  }
  return true;
}

}  // namespace

void DetectDrives() {
  auto& list = State().DriveList;
  // Detection can run again after an error, and without clearing each drive would then be listed
  // twice.
  list.clear();
  for (char letter = FirstOfferedDrive; letter <= LastOfferedDrive; ++letter) {
    if (Attempt([&] { return dos::DriveExists(letter); })) list.push_back(std::string(1, letter) + ":");
  }
}

void DriveDialog() {
  const auto& list = State().DriveList;
  const int driveButtons = static_cast<int>(list.size());
  int row = 0, col = 0;
  tui::KIT_WinOpen(row, col, 11, 50, DisplayName + "-Install ", tui::KIT_DialogColors().frameStyle);
  tui::KIT_SetColor(color::DialogText);
  tui::KIT_Text(2, 1, "Einrichten auf Laufwerk:");
  // The drive buttons come first, so a drive's button has its number in the
  // list: list[button - 1].
  for (int k = 0; k < driveButtons; ++k) {
    // Buttons stand 8 columns apart, so a full list of six runs from column 2 to column 42 of the
    // 50-column window.
    const std::string caption = " ^" + list[k] + " ";
    const int button = tui::KIT_Button(4, 2 + 8 * k, caption);
    if (caption.find('C') != std::string::npos) tui::KIT_DefaultButton(button);
  }
  const int cancelButton = tui::KIT_Button(8, 2, " ^Abbrechen ");
  SetStatus(" ");
  tui::KIT_DialogLoop(CancellableStep(cancelButton, [&](int control) {
    if (control < 1 || control > driveButtons) return tui::DialogStep::Stay;
    // Stored before the check, so a refused drive stays in the state until another button replaces
    // it; the dialog stays open meanwhile.
    State().TargetDrive = list[control - 1];
    return DriveUsable(State().TargetDrive) ? tui::DialogStep::Leave : tui::DialogStep::Stay;
  }));
  tui::KIT_WinClose();
}

}  // namespace installer
