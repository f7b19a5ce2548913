// Preparing a quiz's order. Keys come from only 1000 values and are sorted
// once, so a range of 32767 pairs is ready at once; equal keys may leave
// their pairs in any order among themselves.
#include "trainer/quiz_shuffle.h"

#include <algorithm>
#include <cmath>

namespace trainer {

namespace {

struct QuizEntry {
  std::int16_t record;
  std::int16_t key;
};

}  // namespace

// splitmix64: a seed of 0 or of a few hundredths still gives a full-period,
// well mixed sequence.
QuizRandom::QuizRandom(std::uint64_t seed) : state_(seed) {}

double QuizRandom::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

std::uint64_t QuizSeedFromTime(double secondsSinceMidnight) {
  return static_cast<std::uint64_t>(std::llround(std::max(0.0, secondsSinceMidnight) * 100.0));
}

std::vector<std::int16_t> ShuffleRange(int first, int last, QuizRandom& random) {
  std::vector<QuizEntry> entries;
  if (last >= first) entries.reserve(static_cast<std::size_t>(last) - static_cast<std::size_t>(first) + 1);
  for (int record = first; record <= last; ++record) {
    const int key = 1 + static_cast<int>(QuizKeyRange * random.next());
    entries.push_back({static_cast<std::int16_t>(record), static_cast<std::int16_t>(key)});
  }
  std::sort(entries.begin(), entries.end(),
            [](const QuizEntry& a, const QuizEntry& b) { return a.key < b.key; });
  std::vector<std::int16_t> order;
  order.reserve(entries.size());
  for (const QuizEntry& entry : entries) order.push_back(entry.record);
  return order;
}

}  // namespace trainer
