#include "learning/test_date.h"

#include <algorithm>

namespace learning {

std::optional<std::int32_t> EarliestUsefulDay(const CardState& card, std::int32_t today,
                                              std::int32_t testDay) {
  if (card.IsNew() || RecallOn(card, testDay) >= TestRecallTarget) return std::nullopt;
  // The later the review, the higher the recall on the day: the first day
  // that reaches the target is found going forward.
  for (std::int32_t day = today; day < testDay; ++day) {
    const Memory after = NextMemory(card.memory, std::max(0, day - card.LastDay), Grade::Good);
    if (Retrievability(testDay - day, after.Stability) >= TestRecallTarget) return day;
  }
  return testDay;
}

std::vector<TestCandidate> TestCandidates(const LearningRecord& record, int firstRecord, int lastRecord,
                                          int direction, std::int32_t today, std::int32_t testDay,
                                          const std::vector<std::uint32_t>& checksums) {
  std::vector<TestCandidate> candidates;
  if (today > testDay) return candidates;
  for (int n = firstRecord; n <= lastRecord; ++n) {
    const PairEntry* known = KnownPair(record, n, direction, checksums[n - firstRecord]);
    // A pair due by the test date has its review before it anyway; after
    // that review it is looked at again.
    if (!known || known->Card.DueDay <= testDay || known->Card.LastDay == today) continue;
    if (const auto from = EarliestUsefulDay(known->Card, today, testDay)) {
      candidates.push_back({n, *from, RecallOn(known->Card, testDay)});
    }
  }
  return candidates;
}

}  // namespace learning
