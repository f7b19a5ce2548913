#pragma once
// The quiz's running score, its "###%" label and the rating of the result.
#include <string>

namespace trainer {

constexpr int ScoreBarCells = 50;

// Known pairs out of the answered ones (asked - 1, at least 1), in percent.
float QuizPercent(long known, long asked);
// The whole number nearest to the percentage; halves round up.
int RoundedPercent(float percent);
// Filled cells of the bar; one at least, also at 0 %.
int ScoreBarLength(float percent);
// "###%": the rounded value right-aligned in three places and "%".
std::string PercentLabel(float percent);
// The comment for a rounded percentage.
std::string RatingComment(int roundedPercent);

}  // namespace trainer
