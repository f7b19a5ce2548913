// The quiz order: a permutation of the range, the same for the same time of day.
#include "trainer/quiz_shuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "vocab/vocabulary.h"

namespace trainer {
namespace {

// A time of day in seconds becomes the seed of a QuizRandom, which ShuffleRange draws on to order
// the record numbers from first to last, both included. Sorting the result and comparing it with
// 1, 2, 3 and so on exposes a missing or a doubled record.
TEST(QuizShuffle, LargestRangeIsAPermutationOfItsRecords) {
  QuizRandom random(QuizSeedFromTime(12 * 3600.0));
  std::vector<std::int16_t> order = ShuffleRange(1, vocab::MaxRecords, random);
  ASSERT_EQ(order.size(), static_cast<std::size_t>(vocab::MaxRecords));
  // Must come before the sort, since an unshuffled range would pass the comparison below.
  EXPECT_FALSE(std::is_sorted(order.begin(), order.end()));
  std::sort(order.begin(), order.end());
  std::vector<std::int16_t> expected(vocab::MaxRecords);
  std::iota(expected.begin(), expected.end(), std::int16_t{1});
  EXPECT_EQ(order, expected);
}

TEST(QuizShuffle, SameTimeOfDaySameOrderOtherTimeOtherOrder) {
  QuizRandom a(QuizSeedFromTime(3600.25));
  QuizRandom b(QuizSeedFromTime(3600.25));
  // A hundredth of a second later is already enough for another order.
  QuizRandom c(QuizSeedFromTime(3600.26));
  const auto orderA = ShuffleRange(44, 86, a);
  EXPECT_EQ(orderA, ShuffleRange(44, 86, b));
  EXPECT_NE(orderA, ShuffleRange(44, 86, c));
  EXPECT_EQ(*std::min_element(orderA.begin(), orderA.end()), 44);
  EXPECT_EQ(*std::max_element(orderA.begin(), orderA.end()), 86);
}

TEST(QuizShuffle, EmptyRangeGivesNoQuestion) {
  QuizRandom random(0);
  EXPECT_TRUE(ShuffleRange(1, 0, random).empty());
}

}  // namespace
}  // namespace trainer
