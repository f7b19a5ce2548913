#include "dos/drives.h"
#include "installer/install.h"
#include "installer/install_error_handler.h"
#include "pc/cp437.h"
#include "pc/keys.h"
#include "tui/kit.h"

namespace installer {

namespace {

// Drives beyond F: are never offered, even where the system has them.
constexpr char FirstOfferedDrive = 'A';
constexpr char LastOfferedDrive = 'F';

bool EnoughSpace(char letter) {
  const std::uint64_t free = Attempt([&] { return dos::FreeBytes(letter); });
  const std::int64_t required = State().RequiredBytes;
  return required <= 0 || free >= static_cast<std::uint64_t>(required);
}

}  // namespace

void DetectDrives() {
  auto& list = State().DriveList;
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
  tui::KIT_SetColor(0x70);
  tui::KIT_Text(2, 1, "Einrichten auf Laufwerk:");
  for (int k = 0; k < driveButtons; ++k) {
    const std::string caption = " ^" + list[k] + " ";
    tui::KIT_Button(4, 2 + 8 * k, caption);
    if (caption.find('C') != std::string::npos) tui::KIT_DefaultButton(k + 1);
  }
  tui::KIT_Button(8, 2, " ^Abbrechen ");
  const int cancelButton = driveButtons + 1;
  SetStatus(" ");
  for (;;) {
    const int control = tui::KIT_DialogRun();
    const std::uint16_t key = tui::KIT_LastKey();
    if (key == pc::key::Esc || (key == pc::key::Enter && control == cancelButton)) {
      ConfirmCancel();
      continue;
    }
    if (key != pc::key::Enter || control < 1 || control > driveButtons) continue;
    State().TargetDrive = list[control - 1];
    const char letter = State().TargetDrive[0];
    if (!Attempt([&] { return dos::DriveReady(letter); })) {
      ErrorBeep();
      tui::KIT_MsgBox("Laufwerk " + State().TargetDrive + " nicht OK !",
                      "Bitte machen Sie das Laufwerk bereit.", '!');
      continue;
    }
    if (!EnoughSpace(letter)) {
      ErrorBeep();
      tui::KIT_MsgBox("Auf Laufwerk " + State().TargetDrive + " ist nicht genügend Platz!"_cp,
                      "Schaffen Sie Platz oder wählen sie ein anderes Laufwerk."_cp, 'i');
      continue;
    }
    tui::KIT_WinClose();
    return;
  }
}

}  // namespace installer
