// The score arithmetic of the quiz: percentage, bar, "###%" label, rating.
#include "trainer/quiz_score.h"

#include <gtest/gtest.h>

#include "pc/cp437.h"

namespace trainer {
namespace {

// Rounded percentages go straight to the rating text, while counts of known and asked pairs pass
// through QuizPercent, whose float result then feeds the label, the bar and the rounding. Expected
// texts with umlauts carry _cp, because the strings are compared byte for byte in cp437.
TEST(QuizScore, RatingThresholdsAreStrictlyGreaterThan) {
  struct Case {
    int percent;
    std::string comment;
  };
  const Case cases[] = {
      {0, "Kein Kommentar..."},
      {10, "Kein Kommentar..."},
      {11, "Aller Anfang ist bekanntlich schwer..."},
      {20, "Aller Anfang ist bekanntlich schwer..."},
      {21, "Noch nicht so toll..."},
      {31, "Es sollte noch um einiges besser werden."},
      {50, "Ganz nett...."},
      {51, "Gut! Sie sollten aber noch etwas üben..."_cp},
      {67, "Das ist schon recht gut."},
      {71, "Bravo! Kein schlechtes Ergebnis!"},
      {90, "Toll! Weiter so!"},
      {95, "Herzlichen Glückwunsch!"_cp},
      {96, "Suuuuuper !!!"},
      {100, "Suuuuuper !!!"},
  };
  for (const Case& c : cases) EXPECT_EQ(RatingComment(c.percent), c.comment) << c.percent << " %";
}

// The asked count includes the question still open, so the divisor is asked - 1, and 0 of 1 must
// give 0 % although that divisor is zero. The bar gets one cell per two percent: 1 of 8 is 12.5 %,
// or 6.25 cells, drawn as 6.
TEST(QuizScore, PercentOfAnsweredPairsWithLabelAndBar) {
  struct Case {
    long known, asked;
    std::string label;
    int bar;
  };
  const Case cases[] = {
      {0, 1, "  0%", 1},                       // nothing answered yet: one cell all the same
      {0, 4, "  0%", 1},  {2, 4, " 67%", 33},  // 2 of 3
      {1, 9, " 13%", 6},                       // 12.5 rounds up
      {3, 4, "100%", 50}, {1, 3, " 50%", 25},
  };
  for (const Case& c : cases) {
    const float percent = QuizPercent(c.known, c.asked);
    EXPECT_EQ(PercentLabel(percent), c.label) << c.known << " of " << c.asked - 1;
    EXPECT_EQ(ScoreBarLength(percent), c.bar) << c.known << " of " << c.asked - 1;
  }
  EXPECT_EQ(RoundedPercent(QuizPercent(1, 9)), 13);
  EXPECT_EQ(RoundedPercent(QuizPercent(2, 4)), 67);
}

}  // namespace
}  // namespace trainer
