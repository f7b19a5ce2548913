#pragma once
// What the trainer knows of one learner on one collection: for every pair
// and direction asked so far its schedule and a checksum of the pair's 76
// bytes as they were at its last review. Record numbers never change (the
// vocabulary file only grows), so they are the key; a pair whose bytes
// changed since (the editor) counts as new again.
#include <cstdint>
#include <map>
#include <string_view>

#include "learning/scheduler.h"

namespace learning {

// CRC-32 of a pair's record bytes (foreign word and translation as stored).
std::uint32_t PairChecksum(std::string_view recordBytes);

struct PairEntry {
  std::uint32_t Checksum = 0;
  std::int32_t FirstDay = 0;  // the day the pair was first asked in this direction
  CardState Card;
};

struct LearningRecord {
  // Key: record number * 2 + direction (0 foreign to German, 1 German to foreign).
  std::map<std::uint32_t, PairEntry> Pairs;
};

constexpr std::uint32_t PairKey(int record, int direction) {
  return static_cast<std::uint32_t>(record) * 2u + static_cast<std::uint32_t>(direction & 1);
}

// The pair's entry when it was asked and has not changed since; nothing
// otherwise (it is new).
const PairEntry* KnownPair(const LearningRecord& record, int recordNumber, int direction,
                           std::uint32_t checksum);

// Enters one judgement of the pair on `day`.
void EnterReview(LearningRecord& record, int recordNumber, int direction, std::uint32_t checksum,
                 std::int32_t day, Grade grade, const ScheduleSettings& settings);

}  // namespace learning
