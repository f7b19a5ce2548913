// Learn mode: the pairs of the range in record order, both sides visible,
// stepping without wrap-around, and printing of the pair on screen.
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "trainer/colors.h"
#include "trainer/error_handler.h"
#include "trainer/menu_items.h"
#include "trainer/printout.h"
#include "trainer/speech.h"
#include "trainer/trainer.h"
#include "tui/dialog_loop.h"
#include "tui/kit.h"
#include "vocab/vocabulary.h"

namespace trainer {

namespace {

constexpr int LearnHeight = 16;
constexpr int LearnWidth = 66;
constexpr int FirstSideRow = 3;
constexpr int SecondSideRow = 5;
constexpr int TextColumn = 2;

const std::string FieldBlank(45, ' ');

// One pair to the printer: one running list for the whole run under one page
// header, in groups of five pairs. A printer failure is handled by the error
// handler; learn mode then goes on with the same pair on screen.
void PrintLearnRecord(const vocab::VocabularyRecord& record) {
  try {
    if (LearnPrintHeaderDone == 0) {
      // The flag goes up before the header is printed, so a header that
      // failed is not repeated; the group count starts with the run's list.
      LearnPrintHeaderDone = 1;
      TheRun.learnPrintGroups.restart();
      PrintStatement(PrintTitleLine(tui::KIT_Clock().now()));
      PrintStatement(PrintRule());
      PrintStatement("");
    }
    TheRun.learnPrintGroups.printRecord(record.ForeignWord, record.Translation);
    LearnPrintPending = 1;
  } catch (const PrintAbandoned&) {
    // Back in the learn loop; the pair that failed is not printed again.
  }
}

struct LearnSession {
  int record = 0;                 // LearnRecord
  vocab::VocabularyRecord shown;  // the pair on screen, the one "Drucken" prints

  // step: 1 to the next pair, -1 to the one before, 0 to stay.
  void stepAndShow(int step) {
    const vocab::TrainerState& state = State();
    if (step > 0 && record < state.LastRecord) ++record;
    if (step < 0 && record > state.FirstRecord) --record;
    if (record == state.LastRecord) tui::StatusText = " Sie haben das Blockende erreicht";
    // Tested second, so a range of one pair shows the beginning message.
    if (record == state.FirstRecord) tui::StatusText = " Sie befinden sich am Anfang des Blocks";

    shown = vocab::ReadRecord(state.DataFile, record);
    tui::KIT_Text(1, TextColumn, "Blocknummer: " + state.RangeText);
    tui::KIT_WinPutText(FirstSideRow, TextColumn, FieldBlank);
    tui::KIT_WinPutText(SecondSideRow, TextColumn, FieldBlank);
    const bool foreignFirst = state.Direction == vocab::ForeignToGerman;
    tui::KIT_WinPutText(FirstSideRow, TextColumn, foreignFirst ? shown.ForeignWord : shown.Translation);
    tui::KIT_WinPutText(SecondSideRow, TextColumn, foreignFirst ? shown.Translation : shown.ForeignWord);
    tui::KIT_WinReadAt(FirstSideRow, TextColumn);
    const Utterance foreign{shown.ForeignWord, ForeignLanguage()};
    const Utterance german{shown.Translation, GermanLanguage};
    const std::vector<Utterance> pair =
        foreignFirst ? std::vector{foreign, german} : std::vector{german, foreign};
    Speak(pair, pair);
  }
};

}  // namespace

void LearnMode() {
  vocab::TrainerState& state = State();
  state.ActiveFeature = vocab::LearnFeature;
  LearnSession session;
  session.record = state.FirstRecord;

  int row = 0;
  int col = 0;
  tui::KIT_WinOpen(row, col, LearnHeight, LearnWidth, " Lernen ", tui::KIT_DialogColors().frameStyle);
  tui::KIT_SetColor(color::DialogText);
  tui::KIT_FillAttr(tui::KIT_WinRow() + 3, tui::KIT_WinCol() + 1, 3, LearnWidth - 2, color::Band);
  const int nextButton = tui::KIT_Button(8, 37, "       ^Weiter      ");
  const int previousButton = tui::KIT_Button(8, 5, "       ^Zurück      "_cp);
  const int printButton = tui::KIT_Button(11, 5, "      ^Drucken      ");
  const int helpButton = tui::KIT_Button(11, 37, "       ^Hilfe       ");
  const int closeButton = tui::KIT_Button(14, 21, "     ^Schließen     "_cp);
  tui::KIT_DefaultButton(nextButton);
  session.stepAndShow(0);

  tui::DialogRules rules;
  rules.helpFile = MainHelpFile;
  rules.helpTopic = HelpTopicOf(LearnMode);
  rules.helpButton = helpButton;
  rules.onEnter = [&](int control) {
    if (control == nextButton || control == previousButton) {
      tui::StatusText.clear();
      session.stepAndShow(control == nextButton ? 1 : -1);
    } else if (control == printButton) {
      PrintLearnRecord(session.shown);
    } else if (control == closeButton) {
      return tui::DialogStep::Leave;
    }
    return tui::DialogStep::Stay;
  };
  rules.afterRun = SpeakAgainOnF5;
  tui::KIT_DialogLoop(rules);
  tui::KIT_WinClose();
}

}  // namespace trainer
