/*
 * Turns the quiz's counts into a percentage and that into bar, label and comment; the label rounds
 * it, while the bar truncates.
 */
#include "trainer/quiz_score.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "pc/cp437.h"

namespace trainer {

float QuizPercent(long known, long asked) {
  // The pair on screen is counted in asked but not yet answered: 3 known at asked 5 gives 3 of 4,
  // 75 %. The minimum of 1 prevents a division by zero at the first pair.
  const long answered = std::max(1L, asked - 1);
  return 100.0f * static_cast<float>(known) / static_cast<float>(answered);
}

int RoundedPercent(float percent) { return static_cast<int>(std::floor(percent + 0.5f)); }

// 75 % of 50 cells is 37.5, cut to 37.
int ScoreBarLength(float percent) { return std::max(1, static_cast<int>(ScoreBarCells * percent / 100.0f)); }

std::string PercentLabel(float percent) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d%%", RoundedPercent(percent));
  return text;
}

std::string RatingComment(int roundedPercent) {
  struct Rating {
    int above;
    std::string comment;
  };
  // The highest threshold the percentage exceeds decides.
  static const Rating ratings[] = {
      {95, "Suuuuuper !!!"},
      {90, "Herzlichen Glückwunsch!"_cp},
      {80, "Toll! Weiter so!"},
      {70, "Bravo! Kein schlechtes Ergebnis!"},
      {60, "Das ist schon recht gut."},
      {50, "Gut! Sie sollten aber noch etwas üben..."_cp},
      {40, "Ganz nett...."},
      {30, "Es sollte noch um einiges besser werden."},
      {20, "Noch nicht so toll..."},
      {10, "Aller Anfang ist bekanntlich schwer..."},
  };
  // Relies on the descending order of the table; the comparison is strict, so 95 gets the comment
  // for 90, and 10 or less none of them.
  for (const Rating& rating : ratings) {
    if (roundedPercent > rating.above) return rating.comment;
  }
  return "Kein Kommentar...";
}

}  // namespace trainer
