#pragma once
// Getting ready for a test date: pairs whose predicted recall on that day
// would fall below 0.95 are asked before they are due, from the first day
// on which one more known review brings them there, at most a fixed number
// a day on top of the due and the new pairs. After the date the plain
// schedule goes on.
#include <cstdint>
#include <optional>
#include <vector>

#include "learning/learning_record.h"
#include "learning/scheduler.h"

namespace learning {

constexpr double TestRecallTarget = 0.95;
// Pairs brought forward a day at most, besides the due ones and the new ones.
constexpr int TestExtraPerDay = 20;

// The first day from `today` on which a known review of the pair leaves its
// recall on `testDay` at the target; nothing when it is there without one.
std::optional<std::int32_t> EarliestUsefulDay(const CardState& card, std::int32_t today,
                                              std::int32_t testDay);

struct TestCandidate {
  int Record = 0;
  std::int32_t From = 0;    // EarliestUsefulDay
  double RecallOnTest = 0;  // as it stands
};

// The learnt pairs of the range (not due today) that want a review before
// the test, with the day they are useful from.
std::vector<TestCandidate> TestCandidates(const LearningRecord& record, int firstRecord, int lastRecord,
                                          int direction, std::int32_t today, std::int32_t testDay,
                                          const std::vector<std::uint32_t>& checksums);

}  // namespace learning
