#include "learning/review_session.h"

#include <algorithm>
#include <utility>

namespace learning {

int NewPairsOn(const LearningRecord& record, int direction, std::int32_t day) {
  int count = 0;
  for (const auto& [key, entry] : record.Pairs) {
    if (static_cast<int>(key % 2) == direction && entry.FirstDay == day) ++count;
  }
  return count;
}

SessionPlan PlanSession(const LearningRecord& record, const SessionRequest& request) {
  std::vector<std::pair<std::int32_t, int>> due;  // due day, record
  std::vector<std::int16_t> fresh;
  std::optional<std::int32_t> nextDue;
  const int newLeft = std::max(0, request.NewPerDay - NewPairsOn(record, request.Direction, request.Today));
  bool freshLeft = false;
  for (int n = request.FirstRecord; n <= request.LastRecord; ++n) {
    const PairEntry* known = KnownPair(record, n, request.Direction, request.ChecksumOf(n));
    if (!known) {
      if (static_cast<int>(fresh.size()) < newLeft) {
        fresh.push_back(static_cast<std::int16_t>(n));
      } else {
        freshLeft = true;
      }
    } else if (known->Card.DueDay <= request.Today) {
      due.emplace_back(known->Card.DueDay, n);
    } else if (!nextDue || known->Card.DueDay < *nextDue) {
      nextDue = known->Card.DueDay;
    }
  }
  // The earliest due day is the most overdue; equal days keep record order.
  std::sort(due.begin(), due.end());
  SessionPlan plan;
  plan.Due = static_cast<int>(due.size());
  for (const auto& [day, n] : due) plan.Records.push_back(static_cast<std::int16_t>(n));
  plan.Records.insert(plan.Records.end(), fresh.begin(), fresh.end());
  if (freshLeft) nextDue = request.Today + 1;
  if (plan.Records.empty()) plan.NextDay = nextDue;
  return plan;
}

}  // namespace learning
