/*
 * Recognises a pair by its record number, direction and the checksum of its bytes, and enters
 * judgements on it. EnterReview looks the pair up through KnownPair, so a changed checksum starts
 * a fresh entry in place of the old one, and then hands the card to the scheduler's Review.
 */
#include "learning/learning_record.h"

#include <array>

namespace learning {
namespace {

std::array<std::uint32_t, 256> CrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

}  // namespace

std::uint32_t PairChecksum(std::string_view recordBytes) {
  // Built on the first call and kept for later ones.
  static const std::array<std::uint32_t, 256> table = CrcTable();
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char byte : recordBytes) c = table[(c ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

const PairEntry* KnownPair(const LearningRecord& record, int recordNumber, int direction,
                           std::uint32_t checksum) {
  const auto found = record.Pairs.find(PairKey(recordNumber, direction));
  if (found == record.Pairs.end() || found->second.Checksum != checksum) return nullptr;
  return &found->second;
}

void EnterReview(LearningRecord& record, int recordNumber, int direction, std::uint32_t checksum,
                 std::int32_t day, Grade grade, const ScheduleSettings& settings) {
  PairEntry entry;
  if (const PairEntry* known = KnownPair(record, recordNumber, direction, checksum)) {
    entry = *known;
  } else {
    // Never asked, or edited since: its old history is of another pair.
    entry.Checksum = checksum;
    // Set only for a new entry, since NewPairsOn counts the day's new pairs by it; an edited pair
    // counts as new once more.
    entry.FirstDay = day;
  }
  const double fuzz = FuzzFactor(static_cast<std::uint32_t>(recordNumber), direction, day);
  entry.Card = Review(entry.Card, day, grade, settings, fuzz);
  record.Pairs[PairKey(recordNumber, direction)] = entry;
}

}  // namespace learning
