// The choice of a review session: due pairs first, most overdue first, then
// the day's new pairs in record order, and the day to come back.
#include "learning/review_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

using learning::Grade;

TEST(ReviewSession, DueFirstMostOverdueFirstThenTheDaysNewOnes) {
  learning::LearningRecord record;
  const learning::ScheduleSettings settings;
  // Record 3 reviewed long ago, record 5 due today, record 8 edited since,
  // record 9 due in the future, record 2 asked in the other direction only.
  learning::EnterReview(record, 3, 0, 3, 10, Grade::Good, settings);
  learning::EnterReview(record, 5, 0, 5, 20, Grade::Good, settings);
  learning::EnterReview(record, 8, 0, 1234, 10, Grade::Good, settings);
  learning::EnterReview(record, 9, 0, 9, 22, Grade::Good, settings);
  learning::EnterReview(record, 2, 1, 2, 22, Grade::Good, settings);
  const std::int32_t today = record.Pairs.at(learning::PairKey(5, 0)).Card.DueDay;
  ASSERT_LT(record.Pairs.at(learning::PairKey(3, 0)).Card.DueDay, today);
  ASSERT_GT(record.Pairs.at(learning::PairKey(9, 0)).Card.DueDay, today);

  learning::SessionRequest request;
  request.FirstRecord = 1;
  request.LastRecord = 10;
  request.Today = today;
  request.NewPerDay = 4;
  request.ChecksumOf = [](int n) { return static_cast<std::uint32_t>(n); };
  learning::SessionPlan plan = learning::PlanSession(record, request);
  EXPECT_EQ(plan.Records, (std::vector<std::int16_t>{3, 5, 1, 2, 4, 6}));
  EXPECT_EQ(plan.Due, 2);
  EXPECT_FALSE(plan.NextDay);

  // New pairs are counted over the day: two taken today leave two.
  learning::EnterReview(record, 1, 0, 1, today, Grade::Good, settings);
  learning::EnterReview(record, 2, 0, 2, today, Grade::Again, settings);
  plan = learning::PlanSession(record, request);
  EXPECT_EQ(plan.Records, (std::vector<std::int16_t>{3, 5, 4, 6}));

  // Nothing left today: tomorrow, when new pairs wait; else the next due day.
  request.FirstRecord = request.LastRecord = 9;
  plan = learning::PlanSession(record, request);
  EXPECT_TRUE(plan.Records.empty());
  EXPECT_EQ(plan.NextDay, record.Pairs.at(learning::PairKey(9, 0)).Card.DueDay);
  request.FirstRecord = 7;
  request.NewPerDay = 2;
  plan = learning::PlanSession(record, request);
  EXPECT_TRUE(plan.Records.empty());
  EXPECT_EQ(plan.NextDay, today + 1);
  request.FirstRecord = 12;  // an empty range: nothing at all
  request.LastRecord = 11;
  EXPECT_FALSE(learning::PlanSession(record, request).NextDay);
}

TEST(Scheduler, TheFuzzSpreadsLongIntervalsRepeatably) {
  learning::CardState card;
  learning::ScheduleSettings plain;
  plain.Fuzz = false;
  card = learning::Review(card, 0, Grade::Good, plain, 0.0);
  card = learning::Review(card, card.DueDay, Grade::Good, plain, 0.0);
  const int interval = learning::Review(card, card.DueDay, Grade::Good, plain, 0.0).DueDay - card.DueDay;
  ASSERT_GT(interval, 20);
  std::set<int> seen;
  for (std::uint32_t record = 1; record <= 200; ++record) {
    const double fuzz = learning::FuzzFactor(record, 0, card.DueDay);
    ASSERT_GE(fuzz, 0.0);
    ASSERT_LT(fuzz, 1.0);
    EXPECT_EQ(fuzz, learning::FuzzFactor(record, 0, card.DueDay));
    const int fuzzed = learning::Review(card, card.DueDay, Grade::Good, {}, fuzz).DueDay - card.DueDay;
    EXPECT_LE(std::abs(fuzzed - interval), 1 + interval / 10) << record;
    seen.insert(fuzzed);
  }
  EXPECT_GE(seen.size(), 3u);
}

}  // namespace
