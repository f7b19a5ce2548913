#pragma once
// The forgiving check of a typed answer against the solution of a pair: what
// the typed quiz proposes as its verdict, and which characters of the answer
// it marks. Pure functions over two code page 437 texts; the screen only
// shows what they return, and the learner still decides.
//
// What counts as right, in the order the check relaxes it:
//   - a solution of several parts ("," ";" " / ", outside brackets; "," only
//     where the solution is not a sentence) is answered by any one part or by
//     the whole;
//   - notes in brackets need not be typed, but typed they must match;
//   - blanks at the ends and runs of blanks, a final "." "!" "?" and an
//     opening Spanish mark do not count;
//   - "ae" "oe" "ue" "ss" stand for ä ö ü ß;
//   - the first letter of a sentence may be typed in either case.
// Almost right (several may come together): a difference of case, a missing
// or another accent, a wrong or missing article where the solution has one,
// and one letter changed, added, left out or swapped with its neighbour in a
// word of five letters or more. Anything further is wrong.
#include <string>
#include <string_view>
#include <vector>

namespace learning {

enum class AnswerJudgement { Empty, Right, AlmostRight, Wrong };

// What an almost right answer differs in, as bits.
enum AnswerDifference : unsigned {
  ArticleDiffers = 1U << 0,
  AccentMissing = 1U << 1,
  AccentOther = 1U << 2,
  OneLetter = 1U << 3,
  CaseDiffers = 1U << 4,
};

struct AnswerCheck {
  AnswerJudgement judgement = AnswerJudgement::Empty;
  unsigned differences = 0;  // AnswerDifference bits; only when almost right
  // The part of the solution the answer came closest to, blanks tidied,
  // without its notes unless the answer typed them.
  std::string target;
};

// An empty answer (blanks only) is Empty: the learner did not know it.
AnswerCheck CheckAnswer(std::string_view typed, std::string_view solution);

// The answer as the quiz shows it under the solution: blanks tidied, a "_"
// where the target has a character the answer lacks, and a mark on every
// character that differs from the target (accents and case included; the
// keyboard spellings "ae" ... and what does not count stay unmarked).
struct MarkedAnswer {
  std::string text;
  std::vector<bool> marked;  // one per character of text
};
MarkedAnswer MarkDifferences(std::string_view typed, std::string_view target);

}  // namespace learning
