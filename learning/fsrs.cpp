// FSRS-6's formulas. Intermediate values are rounded to eight decimals where
// the reference implementation rounds them, so both agree to the last digit
// over long sequences and a replayed log gives the same record.
#include "learning/fsrs.h"

#include <algorithm>
#include <cmath>

namespace learning {
namespace {

const std::array<double, 21>& W = DefaultWeights;

// Half away from zero for positive values, as the reference rounds.
double Round8(double value) { return std::floor(value * 1e8 + 0.5) / 1e8; }

double Decay() { return -W[20]; }

// Chosen so that recall is 0.9 when the elapsed days equal the stability.
double Factor() { return Round8(std::exp(std::log(0.9) / Decay()) - 1.0); }

double InitialDifficulty(Grade grade) {
  return Round8(W[4] - std::exp((static_cast<int>(grade) - 1) * W[5]) + 1.0);
}

double NextDifficulty(double difficulty, Grade grade) {
  const double delta = -W[6] * (static_cast<int>(grade) - 3);
  // Linear damping: the nearer to 10, the smaller a further step up.
  const double damped = difficulty + Round8(delta * (10.0 - difficulty) / 9.0);
  // Mean reversion towards the difficulty of a first "Easy".
  const double reverted = Round8(W[7] * InitialDifficulty(Grade::Easy) + (1.0 - W[7]) * damped);
  return std::clamp(reverted, 1.0, 10.0);
}

double RecallStability(double difficulty, double stability, double recall, Grade grade) {
  const double hardPenalty = grade == Grade::Hard ? W[15] : 1.0;
  const double easyBonus = grade == Grade::Easy ? W[16] : 1.0;
  const double growth = std::exp(W[8]) * (11.0 - difficulty) * std::pow(stability, -W[9]) *
                        (std::exp((1.0 - recall) * W[10]) - 1.0) * hardPenalty * easyBonus;
  return Round8(std::clamp(stability * (1.0 + growth), MinStability, MaxStability));
}

double ForgetStability(double difficulty, double stability, double recall) {
  const double after = W[11] * std::pow(difficulty, -W[12]) * (std::pow(stability + 1.0, W[13]) - 1.0) *
                       std::exp((1.0 - recall) * W[14]);
  const double clamped = Round8(std::clamp(after, MinStability, MaxStability));
  // A lapse never makes a memory more stable than it was.
  return std::min(std::max(stability, MinStability), clamped);
}

}  // namespace

double Retrievability(double elapsedDays, double stability) {
  return Round8(std::pow(1.0 + Factor() * elapsedDays / stability, Decay()));
}

double IntervalFor(double stability, double retention) {
  const double modifier = Round8((std::pow(retention, 1.0 / Decay()) - 1.0) / Factor());
  return stability * modifier;
}

Memory FirstMemory(Grade grade) {
  return {std::max(W[static_cast<int>(grade) - 1], 0.1), std::clamp(InitialDifficulty(grade), 1.0, 10.0)};
}

Memory NextMemory(Memory memory, double elapsedDays, Grade grade) {
  const double recall = Retrievability(elapsedDays, memory.Stability);
  const double stability = grade == Grade::Again
                               ? ForgetStability(memory.Difficulty, memory.Stability, recall)
                               : RecallStability(memory.Difficulty, memory.Stability, recall, grade);
  return {stability, NextDifficulty(memory.Difficulty, grade)};
}

}  // namespace learning
