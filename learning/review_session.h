#pragma once
// Which pairs a review session asks, in which order: within the chosen range
// and direction first every pair that is due, most overdue first, then up to
// the day's share of pairs never asked, in record order.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "learning/learning_record.h"
#include "learning/test_date.h"

namespace learning {

constexpr int DefaultNewPerDay = 20;

struct SessionRequest {
  int FirstRecord = 1;
  int LastRecord = 0;
  int Direction = 0;
  std::int32_t Today = 0;
  int NewPerDay = DefaultNewPerDay;
  // The checksum of a pair's bytes as they are now.
  std::function<std::uint32_t(int record)> ChecksumOf;
  // With a test date: pairs at risk on that day are asked early (test_date.h).
  std::optional<std::int32_t> TestDay;
  int TestExtraPerDay = learning::TestExtraPerDay;
};

struct SessionPlan {
  std::vector<std::int16_t> Records;  // in the order they are asked
  int Due = 0;                        // how many of them are due reviews
  int Early = 0;                      // brought forward for the test date, after the due ones
  // With nothing to ask: the next day a pair of the range is due or a new
  // one may be taken; nothing when the range holds nothing more to learn.
  std::optional<std::int32_t> NextDay;
};

SessionPlan PlanSession(const LearningRecord& record, const SessionRequest& request);

// Pairs of the direction first asked on `day` (new ones of that day).
int NewPairsOn(const LearningRecord& record, int direction, std::int32_t day);

}  // namespace learning
