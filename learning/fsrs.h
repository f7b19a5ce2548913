#pragma once
// FSRS-6's memory model: how stability and difficulty of a memory change with
// each review, and how likely it is recalled after some days. Written from the
// published formulas with the published default parameters.
#include <array>

namespace learning {

// The 21 default weights of FSRS-6.
constexpr std::array<double, 21> DefaultWeights = {0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                                   0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                                   1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

// The four grades of a review; the quiz gives only Again and Good.
enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };

constexpr double MinStability = 0.001;
constexpr double MaxStability = 36500.0;

struct Memory {
  double Stability = 0.0;
  double Difficulty = 0.0;
};

// Probability of recall after `elapsedDays` for a memory of `stability` days.
double Retrievability(double elapsedDays, double stability);

// Days after which recall falls to `retention`, before rounding.
double IntervalFor(double stability, double retention);

// The memory after the first review of a pair.
Memory FirstMemory(Grade grade);

// The memory after a later review, `elapsedDays` after the previous one.
Memory NextMemory(Memory memory, double elapsedDays, Grade grade);

}  // namespace learning
