#pragma once
// The random order of a quiz: one key from 1 to 1000 per pair of the range,
// drawn from a generator of our own, and one sort by key.
#include <cstdint>
#include <vector>

namespace trainer {

// A small generator whose sequence depends on nothing but its seed, so the
// same time of day gives the same order.
class QuizRandom {
 public:
  explicit QuizRandom(std::uint64_t seed);
  // Uniform in [0, 1).
  double next();

 private:
  std::uint64_t state_;
};

// The seed for a time of day (hundredths of a second count).
std::uint64_t QuizSeedFromTime(double secondsSinceMidnight);

constexpr int QuizKeyRange = 1000;

// The records first to last (both included) in the order they are asked;
// empty when last < first.
std::vector<std::int16_t> ShuffleRange(int first, int last, QuizRandom& random);

}  // namespace trainer
