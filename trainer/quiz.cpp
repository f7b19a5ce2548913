// The quiz: every pair of the range once, in a random order; the user
// reveals the solution and judges himself, a score bar runs below, and the
// result box rates the percentage. In the typed quiz (typed_answer.cpp) the
// learner types the solution instead and the check proposes the judgement.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pc/cp437.h"
#include "trainer/colors.h"
#include "trainer/menu_items.h"
#include "trainer/quiz_score.h"
#include "trainer/quiz_shuffle.h"
#include "trainer/review.h"
#include "trainer/speech.h"
#include "trainer/trainer.h"
#include "trainer/typed_answer.h"
#include "tui/dialog_loop.h"
#include "tui/kit.h"
#include "vocab/vocabulary.h"

namespace trainer {

namespace {

// The numbers of the quiz window's buttons; the typed quiz has no "Lösung"
// (0).
struct QuizButtons {
  int solution = 0, known = 0, notKnown = 0, help = 0, close = 0;
};

constexpr int QuizTop = 3;
constexpr int QuizHeight = 21;
constexpr int QuizWidth = 66;
constexpr int QuestionRow = 3;
constexpr int SolutionRow = 5;
constexpr int TextColumn = 2;

const std::string FieldBlank(45, ' ');
const std::string HeaderBlank(60, ' ');

// The score box sits on the window's bottom frame line; it is drawn anew on
// every pass at the window's current position.
float DrawScoreBox(long asked, long known) {
  tui::KIT_MouseHide();
  const int top = tui::KIT_WinRow();
  const int left = tui::KIT_WinCol();
  tui::KIT_Box(top + 18, left + 7, 3, 52, 0, 1, 0, 0);
  const float percent = QuizPercent(known, asked);
  tui::KIT_FillAttr(top + 19, left + 8, 1, ScoreBarCells, color::ScoreBarTrack);
  tui::KIT_PutText(top + 19, left + 31, PercentLabel(percent));
  tui::KIT_FillAttr(top + 19, left + 8, 1, ScoreBarLength(percent), color::ScoreBar);
  tui::KIT_PutText(top + 17, left + 17,
                   "Von " + vocab::NumberText(asked - 1) + " Vokabeln haben Sie " + vocab::NumberText(known) +
                       " gewusst.");
  tui::KIT_MouseShow();
  return percent;
}

void ShowResult(float percent) {
  const int rounded = RoundedPercent(percent);
  MsgResult = static_cast<std::int16_t>(
      tui::KIT_MsgBox("Fertig! Sie haben" + vocab::NumberText(rounded) + "% der Vokabeln gewusst.",
                      RatingComment(rounded), 'i'));
  if (MsgResult == 2) tui::KIT_Help(MessageHelpFile, "Fertig!");
}

// One pass through the range; the judging of the pair on screen is its own
// handler, the dialog loop calls it for every control reported with Enter.
struct QuizSession {
  vocab::TrainerState& state;
  QuizButtons buttons;
  std::vector<std::int16_t> order;
  long asked = 0;
  long known = 0;
  std::string question;
  std::string solution;
  bool revealed = false;
  bool judged = false;

  QuizSession(vocab::TrainerState& s, std::vector<std::int16_t> shuffled)
      : state(s), order(std::move(shuffled)) {}

  long total() const { return static_cast<long>(order.size()); }

  // Draws the score and the header for the next pair; false once every pair
  // has been asked.
  bool nextPair(float& percent) {
    tui::KIT_DefaultButton(buttons.solution);
    ++asked;
    percent = DrawScoreBox(asked, known);
    tui::KIT_WinPutText(QuestionRow, TextColumn, FieldBlank);
    tui::KIT_WinPutText(SolutionRow, TextColumn, FieldBlank);
    tui::KIT_Text(1, TextColumn, HeaderBlank);
    tui::KIT_Text(1, TextColumn,
                  "Blocknummer: " + state.RangeText + "      Noch " + vocab::NumberText(total() - asked + 1) +
                      " Vokabeln");
    return asked != total() + 1;
  }

  void ask() {
    const vocab::VocabularyRecord record = vocab::ReadRecord(state.DataFile, order[asked - 1]);
    question = record.ForeignWord;
    solution = record.Translation;
    if (state.Direction != vocab::ForeignToGerman) std::swap(question, solution);
    Speak({spokenQuestion()}, {spokenQuestion()});

    tui::KIT_DefaultButton(buttons.solution);
    tui::KIT_WinPutText(QuestionRow, TextColumn, question);
    tui::KIT_WinReadAt(QuestionRow, TextColumn);
    tui::KIT_Enable(buttons.known, 0);
    tui::KIT_Enable(buttons.notKnown, 0);
    tui::StatusText = " Lösung aufdecken"_cp;
    revealed = false;
    judged = false;
  }

  // The solution on screen, the judging buttons free, the focus on the one
  // proposed.
  void reveal(int proposed) {
    tui::KIT_Enable(buttons.known, -1);
    tui::KIT_Enable(buttons.notKnown, -1);
    tui::KIT_DefaultButton(proposed);
    tui::KIT_WinPutText(SolutionRow, TextColumn, solution);
    tui::KIT_WinReadAt(SolutionRow, TextColumn);
    revealed = true;
    tui::StatusText = " Weiter mit 'Hab ich gewusst' oder 'Nicht gewusst'";
    Speak({spokenSolution()}, {spokenQuestion(), spokenSolution()});
  }

  Utterance spokenQuestion() const {
    const bool foreign = state.Direction == vocab::ForeignToGerman;
    return {question, foreign ? ForeignLanguage() : GermanLanguage};
  }
  Utterance spokenSolution() const {
    const bool foreign = state.Direction != vocab::ForeignToGerman;
    return {solution, foreign ? ForeignLanguage() : GermanLanguage};
  }

  // The typed quiz's answer in place of "Lösung"; false when Esc left.
  bool typeAnswer() {
    const int width =
        state.Direction != vocab::ForeignToGerman ? vocab::ForeignWordWidth : vocab::TranslationWidth;
    const std::optional<bool> right = AskTypedAnswer(solution, width);
    if (!right) return false;
    reveal(*right ? buttons.known : buttons.notKnown);
    return true;
  }

  tui::DialogStep judge(int control) {
    if (buttons.solution != 0 && control == buttons.solution) {
      reveal(buttons.known);
    } else if (control == buttons.known) {
      // The toolkit skips the disabled judging buttons; the flag keeps a
      // judgement without the solution impossible whatever reaches here.
      if (revealed) {
        ++known;
        judged = true;
        RecordJudgement(order[asked - 1], true);
      }
    } else if (control == buttons.notKnown) {
      judged = revealed;
      if (judged) RecordJudgement(order[asked - 1], false);
    } else if (control == buttons.close) {
      return tui::DialogStep::Leave;
    }
    return judged ? tui::DialogStep::Leave : tui::DialogStep::Stay;
  }
};

// The window writes a drag back into `row` and `col` while it is open, so they
// belong to the caller, who keeps the window open.
QuizButtons OpenQuizWindow(int& row, int& col, bool typed) {
  row = QuizTop;
  col = 0;
  tui::KIT_WinOpen(row, col, QuizHeight, QuizWidth, " Abfragen ", tui::KIT_DialogColors().frameStyle);
  tui::KIT_SetColor(color::DialogText);
  tui::KIT_FillAttr(tui::KIT_WinRow() + 3, tui::KIT_WinCol() + 1, 3, QuizWidth - 2, color::Band);
  QuizButtons buttons;
  if (!typed) buttons.solution = tui::KIT_Button(8, 21, "       ^Lösung        "_cp);
  buttons.known = tui::KIT_Button(11, 5, "  ^Hab ich gewusst  ");
  buttons.notKnown = tui::KIT_Button(11, 37, "   ^Nicht gewusst   ");
  buttons.help = tui::KIT_Button(14, 5, "       ^Hilfe       ");
  buttons.close = tui::KIT_Button(14, 37, "     ^Schließen     "_cp);
  return buttons;
}

}  // namespace

void Quiz() {
  vocab::TrainerState& state = State();
  state.ActiveFeature = vocab::QuizFeature;

  tui::KIT_StatusLine(0, " Bitte warten...", color::StatusLine, color::StatusHot);
  tui::KIT_Refresh();
  QuizRandom random(QuizSeedFromTime(tui::KIT_Clock().secondsSinceMidnight()));
  // Review asks what the learning record says is due; nothing due, the box
  // has said so and the window does not open.
  std::optional<std::vector<std::int16_t>> review = ReviewOrder();
  if (review && review->empty()) return;
  QuizSession session{
      state, review ? std::move(*review) : ShuffleRange(state.FirstRecord, state.LastRecord, random)};
  const bool typed = TypedAnswersOn();
  int row = 0;
  int col = 0;
  session.buttons = OpenQuizWindow(row, col, typed);

  tui::DialogRules rules;
  rules.helpFile = MainHelpFile;
  rules.helpTopic = HelpTopicOf(Quiz);
  rules.helpButton = session.buttons.help;
  rules.onEnter = [&](int control) { return session.judge(control); };
  rules.afterRun = SpeakAgainOnF5;

  float percent = 0.0f;
  while (session.nextPair(percent)) {
    session.ask();
    if (typed && !session.typeAnswer()) {
      tui::KIT_WinClose();
      return;
    }
    tui::KIT_DialogLoop(rules);
    if (!session.judged) {  // Esc or "Schließen"
      tui::KIT_WinClose();
      return;
    }
  }

  ShowResult(percent);
  tui::KIT_WinClose();
}

}  // namespace trainer
