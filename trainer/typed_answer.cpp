// The screen part of the typed quiz: the input line at the solution's place,
// the answer under the solution with what differs marked, and the verdict.
#include "trainer/typed_answer.h"

#include <cstdlib>
#include <string_view>

#include "learning/answer_check.h"
#include "pc/cp437.h"
#include "pc/keys.h"
#include "trainer/colors.h"
#include "trainer/menu_items.h"
#include "trainer/speech.h"
#include "trainer/trainer.h"
#include "tui/dialog_loop.h"
#include "tui/kit.h"

namespace trainer {

namespace {

// Window-relative places in the quiz window (its interior runs from column
// 1 to 64; the band of question and solution covers rows 3 to 5).
constexpr int SolutionRow = 5;
constexpr int AnswerRow = 7;
constexpr int VerdictRow = 9;
constexpr int TextColumn = 2;
constexpr int RowWidth = 63;

std::string VerdictText(const learning::AnswerCheck& check) {
  switch (check.judgement) {
    case learning::AnswerJudgement::Right: return "Richtig.";
    case learning::AnswerJudgement::Wrong: return "Leider falsch.";
    case learning::AnswerJudgement::Empty: return "";
    case learning::AnswerJudgement::AlmostRight: break;
  }
  struct Word {
    unsigned difference;
    std::string text;
  };
  static const Word words[] = {
      {learning::ArticleDiffers, "Artikel"},
      {learning::AccentMissing, "Akzent fehlt"},
      {learning::AccentOther, "Akzent falsch"},
      {learning::OneLetter, "ein Buchstabe"},
      {learning::CaseDiffers, "Groß-/Kleinschreibung"_cp},
  };
  std::string text = "Fast richtig: ";
  bool first = true;
  for (const Word& word : words) {
    if ((check.differences & word.difference) == 0) continue;
    text += (first ? "" : ", ") + word.text;
    first = false;
  }
  return text;
}

void ClearRow(int row) {
  tui::KIT_WinPutText(row, TextColumn, std::string(RowWidth, ' '));
  tui::KIT_FillAttr(tui::KIT_WinRow() + row, tui::KIT_WinCol() + TextColumn, 1, RowWidth, color::DialogText);
}

void ShowMarkedAnswer(const learning::MarkedAnswer& shown) {
  const std::string text = shown.text.substr(0, RowWidth);
  tui::KIT_WinPutText(AnswerRow, TextColumn, text);
  const int row = tui::KIT_WinRow() + AnswerRow;
  const int col = tui::KIT_WinCol() + TextColumn;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (shown.marked[i]) tui::KIT_FillAttr(row, col + static_cast<int>(i), 1, 1, color::AnswerMark);
}

// The input line sits on a borderless panel of its own over the solution's
// place, so that it is gone when the solution takes its place; Esc and F1
// keep their meaning in the quiz.
std::optional<std::string> ReadAnswer(int fieldWidth) {
  std::string answer;
  tui::KIT_PanelOpen(tui::KIT_WinRow() + SolutionRow, tui::KIT_WinCol() + TextColumn, 1, fieldWidth,
                     color::Band, 0, 0);
  tui::KIT_InputLine(0, 0, "", 0, 0, fieldWidth, answer);
  tui::StatusText = " Lösung eintippen und mit der Eingabetaste prüfen"_cp;
  tui::DialogRules rules;
  rules.helpFile = MainHelpFile;
  rules.helpTopic = HelpTopicOf(Quiz);
  rules.onEnter = [](int) { return tui::DialogStep::Leave; };
  rules.afterRun = SpeakAgainOnF5;
  const tui::DialogEnd end = tui::KIT_DialogLoop(rules);
  tui::KIT_PanelClose();
  if (end.key == pc::key::Esc) return std::nullopt;
  return answer;
}

}  // namespace

bool TypedAnswersOn() {
  const char* value = std::getenv("LEXIKANT_SCHREIBEN");
  return value && *value && std::string_view(value) != "0";
}

std::optional<bool> AskTypedAnswer(const std::string& solution, int fieldWidth) {
  ClearRow(AnswerRow);
  ClearRow(VerdictRow);
  const std::optional<std::string> answer = ReadAnswer(fieldWidth);
  if (!answer) return std::nullopt;
  const learning::AnswerCheck check = learning::CheckAnswer(*answer, solution);
  if (check.judgement != learning::AnswerJudgement::Empty) {
    ShowMarkedAnswer(learning::MarkDifferences(*answer, check.target));
    tui::KIT_WinPutText(VerdictRow, TextColumn, VerdictText(check).substr(0, RowWidth));
  }
  return check.judgement == learning::AnswerJudgement::Right;
}

}  // namespace trainer
