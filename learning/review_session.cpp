/*
 * Chooses the records to ask in one session, without changing the learning record. PlanSession
 * sorts the requested range into due, new and later pairs; when a test date is set, AddEarly adds
 * pairs at risk on that day. The plan holds due pairs first, then early ones, then new ones, and
 * names a next day only when it is empty.
 */
#include "learning/review_session.h"

#include <algorithm>
#include <utility>

#include "learning/test_date.h"

namespace learning {

// Counts over the whole record, not just the requested range, so the daily allowance is shared by
// all ranges of one direction.
int NewPairsOn(const LearningRecord& record, int direction, std::int32_t day) {
  int count = 0;
  for (const auto& [key, entry] : record.Pairs) {
    if (static_cast<int>(key % 2) == direction && entry.FirstDay == day) ++count;
  }
  return count;
}

namespace {

// The pairs at risk on the test date that are useful today, the most at
// risk first, up to the day's cap; the others wait for their day.
void AddEarly(SessionPlan& plan, std::optional<std::int32_t>& nextDay, const LearningRecord& record,
              const SessionRequest& request, const std::vector<std::uint32_t>& checksums) {
  std::vector<TestCandidate> candidates =
      TestCandidates(record, request.FirstRecord, request.LastRecord, request.Direction, request.Today,
                     *request.TestDay, checksums);
  std::stable_sort(candidates.begin(), candidates.end(), [](const TestCandidate& a, const TestCandidate& b) {
    return a.RecallOnTest < b.RecallOnTest;
  });
  for (const TestCandidate& c : candidates) {
    if (c.From <= request.Today && plan.Early < request.TestExtraPerDay) {
      plan.Records.push_back(static_cast<std::int16_t>(c.Record));
      ++plan.Early;
    } else if (!nextDay || std::max(c.From, request.Today + 1) < *nextDay) {
      nextDay = std::max(c.From, request.Today + 1);
    }
  }
}

}  // namespace

SessionPlan PlanSession(const LearningRecord& record, const SessionRequest& request) {
  std::vector<std::pair<std::int32_t, int>> due;  // due day, record
  std::vector<std::int16_t> fresh;
  std::optional<std::int32_t> nextDue;
  // Never below zero, even if the limit was lowered during the day: 23 already asked with a limit
  // of 20 leaves 0.
  const int newLeft = std::max(0, request.NewPerDay - NewPairsOn(record, request.Direction, request.Today));
  bool freshLeft = false;
  std::vector<std::uint32_t> checksums;
  // Entry n - FirstRecord belongs to record n. The list is filled once, for the lookup below and
  // for AddEarly.
  for (int n = request.FirstRecord; n <= request.LastRecord; ++n) checksums.push_back(request.ChecksumOf(n));
  for (int n = request.FirstRecord; n <= request.LastRecord; ++n) {
    const PairEntry* known = KnownPair(record, n, request.Direction, checksums[n - request.FirstRecord]);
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
  // Comes after the due pairs and before the new ones because the position in Records is the order
  // of the plan; it may also bring nextDue forward.
  if (request.TestDay) AddEarly(plan, nextDue, record, request, checksums);
  plan.Records.insert(plan.Records.end(), fresh.begin(), fresh.end());
  // No other candidate can be earlier, since each nextDue found so far lies after today.
  if (freshLeft) nextDue = request.Today + 1;
  if (plan.Records.empty()) plan.NextDay = nextDue;
  return plan;
}

}  // namespace learning
