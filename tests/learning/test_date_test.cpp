// The test date: a pair that would be below 0.95 on the day and is not due
// before it is asked early, from the first day that helps, at most a cap a
// day; pairs due before the date and pairs safe on it are left alone.
#include "learning/test_date.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "learning/review_session.h"

namespace {

using learning::Grade;

TEST(TestDate, PairsAtRiskComeEarlyFromTheirDayAndWithinTheCap) {
  learning::LearningRecord record;
  // Pairs 1 to 30 known twice (days 0 and 3): due again some two weeks on.
  for (int n = 1; n <= 30; ++n) {
    learning::EnterReview(record, n, 0, n, 0, Grade::Good, {});
    learning::EnterReview(record, n, 0, n, 3, Grade::Good, {});
  }
  const learning::CardState card = record.Pairs.at(learning::PairKey(1, 0)).Card;
  std::int32_t firstDue = card.DueDay;
  std::int32_t lastDue = card.DueDay;
  for (const auto& [key, entry] : record.Pairs) {
    firstDue = std::min(firstDue, entry.Card.DueDay);
    lastDue = std::max(lastDue, entry.Card.DueDay);
  }
  // The day before the first of them is due: all are at risk on it.
  const std::int32_t testDay = firstDue - 1;
  ASSERT_LT(learning::RecallOn(card, testDay), learning::TestRecallTarget);
  const std::optional<std::int32_t> from = learning::EarliestUsefulDay(card, 4, testDay);
  ASSERT_TRUE(from);
  // The day found helps, the day before does not.
  EXPECT_GE(learning::Retrievability(testDay - *from,
                                     learning::NextMemory(card.memory, *from - 3, Grade::Good).Stability),
            learning::TestRecallTarget);
  EXPECT_LT(learning::Retrievability(testDay - (*from - 1),
                                     learning::NextMemory(card.memory, *from - 4, Grade::Good).Stability),
            learning::TestRecallTarget);
  // Safe on the day: nothing to do.
  EXPECT_FALSE(learning::EarliestUsefulDay(card, 4, card.LastDay + 1));

  learning::SessionRequest request;
  request.FirstRecord = 1;
  request.LastRecord = 30;
  request.NewPerDay = 0;
  request.ChecksumOf = [](int n) { return static_cast<std::uint32_t>(n); };
  request.TestDay = testDay;
  request.Today = *from - 1;
  learning::SessionPlan plan = learning::PlanSession(record, request);
  EXPECT_TRUE(plan.Records.empty());
  EXPECT_EQ(plan.NextDay, *from);
  request.Today = *from;
  plan = learning::PlanSession(record, request);
  EXPECT_EQ(plan.Early, learning::TestExtraPerDay);
  EXPECT_EQ(plan.Records.size(), static_cast<std::size_t>(learning::TestExtraPerDay));
  // After the date the plain schedule: nothing early.
  request.Today = testDay + 1;
  EXPECT_EQ(learning::PlanSession(record, request).Early, 0);
  // A test after their due days: their own reviews come first, nothing early.
  request.TestDay = lastDue + 5;
  request.Today = *from;
  EXPECT_EQ(learning::PlanSession(record, request).Early, 0);
}

}  // namespace
