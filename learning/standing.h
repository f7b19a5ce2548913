#pragma once
// The learner's standing for `lexikant --lernstand`: per block of 43 pairs
// how many are new, learnt, due today and within 7 days, and the recall to
// be expected; the due pairs of the next 14 days; as text and as CSV.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "learning/learning_record.h"

namespace learning {

constexpr int ForecastDays = 14;

struct BlockStanding {
  int Block = 0;  // 0 for the total
  int New = 0;
  int Learnt = 0;
  int DueToday = 0;  // overdue ones included
  int DueWithin7 = 0;
  double RecallSum = 0.0;  // over all pairs of the block, new ones count 0
  int Pairs = 0;
};

struct Standing {
  int Direction = 0;
  std::int32_t Today = 0;
  std::int32_t RecallDay = 0;  // the day the recall is predicted for
  std::vector<BlockStanding> Blocks;
  BlockStanding Total;
  std::array<int, ForecastDays> DueOn{};  // [0] today (with the overdue ones)
};

// `checksums[n - 1]` is the checksum of pair n as it is now.
Standing ComputeStanding(const LearningRecord& record, const std::vector<std::uint32_t>& checksums,
                         int direction, std::int32_t today, std::int32_t recallDay);

// Whether the record holds any memory of this direction.
bool HasDirection(const LearningRecord& record, int direction);

std::string StandingText(const Standing& standing);
std::string StandingCsv(const Standing& standing);

}  // namespace learning
