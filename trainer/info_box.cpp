// Menu "Programm", item "Info": who we are.
#include "pc/cp437.h"
#include "trainer/menu_items.h"
#include "trainer/program_menu.h"
#include "trainer/trainer.h"
#include "tui/kit.h"

namespace trainer {

// Shows the program title and a one-line description in a message box; result 2 opens the help
// topic that the menu table pairs with this function.
void InfoBox() {
  tui::StatusText = " Betätigen Sie das OK-Feld um fortzufahren"_cp;
  MsgResult = static_cast<std::int16_t>(
      tui::KIT_MsgBox(ProgramTitle, "Der Vokabeltrainer für Fremdsprachen"_cp, 'i'));
  if (MsgResult == 2) tui::KIT_Help(MainHelpFile, HelpTopicOf(InfoBox));
}

}  // namespace trainer
