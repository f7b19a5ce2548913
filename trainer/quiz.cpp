// The quiz: every pair of the range once, in a random order; the user
// reveals the solution and judges himself, a score bar runs below, and the
// result box rates the percentage.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "trainer/quiz_score.h"
#include "trainer/quiz_shuffle.h"
#include "trainer/trainer.h"
#include "tui/kit.h"
#include "vocab/vocabulary.h"

namespace trainer {

namespace {

enum QuizButton { SolutionButton = 1, KnownButton = 2, NotKnownButton = 3, HelpButton = 4, CloseButton = 5 };

constexpr int QuizTop = 3;
constexpr int QuizHeight = 21;
constexpr int QuizWidth = 66;
constexpr int QuestionRow = 3;
constexpr int SolutionRow = 5;
constexpr int TextColumn = 2;

const std::string FieldBlank(45, ' ');
const std::string HeaderBlank(60, ' ');

// Band texts keep the band's colours, so they are written as characters only,
// at the window's current place (the user may have dragged it).
void BandText(int row, const std::string& text) {
  tui::KIT_PutText(tui::KIT_WinRow() + row, tui::KIT_WinCol() + TextColumn, text);
}

// The score box sits on the window's bottom frame line; it is drawn anew on
// every pass at the window's current position.
float DrawScoreBox(long asked, long known) {
  tui::KIT_MouseHide();
  const int top = tui::KIT_WinRow();
  const int left = tui::KIT_WinCol();
  tui::KIT_Box(top + 18, left + 7, 3, 52, 0, 1, 0, 0);
  const float percent = QuizPercent(known, asked);
  tui::KIT_FillAttr(top + 19, left + 8, 1, ScoreBarCells, 0x70);
  tui::KIT_PutText(top + 19, left + 31, PercentLabel(percent));
  tui::KIT_FillAttr(top + 19, left + 8, 1, ScoreBarLength(percent), 0xF0);
  tui::KIT_PutText(top + 17, left + 17,
                   "Von " + vocab::NumberText(asked - 1) + " Vokabeln haben Sie " + vocab::NumberText(known) +
                       " gewusst.");
  tui::KIT_MouseShow();
  return percent;
}

void ShowResult(float percent) {
  const int rounded = RoundedPercent(percent);
  MsgResult = static_cast<std::int16_t>(tui::KIT_MsgBox(
      "Fertig! Sie haben" + vocab::NumberText(rounded) + "% der Vokabeln gewusst.", RatingComment(rounded), 'i'));
  if (MsgResult == 2) tui::KIT_Help(MessageHelpFile, "Fertig!");
}

}  // namespace

void Quiz() {
  vocab::TrainerState& state = State();
  state.ActiveFeature = vocab::QuizFeature;
  long asked = 0;
  long known = 0;

  tui::KIT_StatusLine(0, " Bitte warten...", 0x70, 0x74);
  tui::KIT_Refresh();
  QuizRandom random(QuizSeedFromTime(tui::KIT_Clock().secondsSinceMidnight()));
  const std::vector<std::int16_t> order = ShuffleRange(state.FirstRecord, state.LastRecord, random);
  const long total = static_cast<long>(order.size());

  int row = QuizTop;
  int col = 0;
  tui::KIT_WinOpen(row, col, QuizHeight, QuizWidth, " Abfragen ", tui::KIT_DialogColors().frameStyle);
  tui::KIT_SetColor(0x70);
  tui::KIT_FillAttr(tui::KIT_WinRow() + 3, tui::KIT_WinCol() + 1, 3, QuizWidth - 2, 0xF0);
  tui::KIT_Button(8, 21, "       ^Lösung        "_cp);
  tui::KIT_Button(11, 5, "  ^Hab ich gewusst  ");
  tui::KIT_Button(11, 37, "   ^Nicht gewusst   ");
  tui::KIT_Button(14, 5, "       ^Hilfe       ");
  tui::KIT_Button(14, 37, "     ^Schließen     "_cp);

  float percent = 0.0f;
  for (;;) {
    tui::KIT_DefaultButton(SolutionButton);
    ++asked;
    percent = DrawScoreBox(asked, known);
    BandText(QuestionRow, FieldBlank);
    BandText(SolutionRow, FieldBlank);
    tui::KIT_Text(1, TextColumn, HeaderBlank);
    tui::KIT_Text(1, TextColumn,
                  "Blocknummer: " + state.RangeText + "      Noch " + vocab::NumberText(total - asked + 1) +
                      " Vokabeln");
    if (asked == total + 1) break;

    const vocab::VocabularyRecord record = vocab::ReadRecord(state.DataFile, order[asked - 1]);
    std::string question = record.ForeignWord;
    std::string solution = record.Translation;
    if (state.Direction != vocab::ForeignToGerman) std::swap(question, solution);

    tui::KIT_DefaultButton(SolutionButton);
    BandText(QuestionRow, question);
    tui::KIT_Enable(KnownButton, 0);
    tui::KIT_Enable(NotKnownButton, 0);
    tui::StatusText = " Lösung aufdecken"_cp;

    bool revealed = false;
    bool judged = false;
    while (!judged) {
      const int control = tui::KIT_DialogRun();
      const std::uint16_t key = tui::KIT_LastKey();
      if (key == pc::key::F1) {
        tui::KIT_Help(MainHelpFile, "Abfragen");
        continue;
      }
      if (key == pc::key::Esc) {
        tui::KIT_WinClose();
        return;
      }
      if (key != pc::key::Enter) continue;
      switch (control) {
        case SolutionButton:
          tui::KIT_Enable(KnownButton, -1);
          tui::KIT_Enable(NotKnownButton, -1);
          tui::KIT_DefaultButton(KnownButton);
          BandText(SolutionRow, solution);
          revealed = true;
          tui::StatusText = " Weiter mit 'Hab ich gewusst' oder 'Nicht gewusst'";
          break;
        // The toolkit skips the disabled judging buttons; the flag keeps a
        // judgement without the solution impossible whatever reaches here.
        case KnownButton:
          if (!revealed) break;
          ++known;
          judged = true;
          break;
        case NotKnownButton:
          judged = revealed;
          break;
        case HelpButton:
          tui::KIT_Help(MainHelpFile, "Abfragen");
          break;
        case CloseButton:
          tui::KIT_WinClose();
          return;
        default:
          break;
      }
    }
  }

  ShowResult(percent);
  tui::KIT_WinClose();
}

}  // namespace trainer
