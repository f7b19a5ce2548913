/*
 * Turns a learning record into one block of bytes and back. EncodeRecord writes header, entries
 * and a closing checksum; DecodeRecord checks all of these before it trusts a single entry, and
 * gives either the complete record or a reason. PutEntry and GetEntry have to agree on every
 * offset, and both rely on EntryLength.
 */
#include "learning/record_format.h"

#include <bit>
#include <cstring>

namespace learning {
namespace {

constexpr std::string_view Magic = "LXLS";
constexpr std::size_t HeaderLength = 12;
constexpr std::size_t EntryLength = 40;

// Writes the low byte first whatever the machine's own order: 0x0102 in two bytes becomes 02 01.
// Higher bytes that don't fit are dropped.
void Put(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// Does not check bounds; the caller must have made sure that at + bytes lies within the input.
std::uint64_t Get(std::string_view in, std::size_t at, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i)
    value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return value;
}

void PutEntry(std::string& out, std::uint32_t key, const PairEntry& entry) {
  // Undoes PairKey: key 15 is record 7, direction 1.
  Put(out, key / 2, 2);
  Put(out, key % 2, 1);
  Put(out, 0, 1);
  Put(out, entry.Checksum, 4);
  Put(out, std::bit_cast<std::uint64_t>(entry.Card.memory.Stability), 8);
  Put(out, std::bit_cast<std::uint64_t>(entry.Card.memory.Difficulty), 8);
  Put(out, static_cast<std::uint32_t>(entry.FirstDay), 4);
  Put(out, static_cast<std::uint32_t>(entry.Card.LastDay), 4);
  Put(out, static_cast<std::uint32_t>(entry.Card.DueDay), 4);
  Put(out, entry.Card.Reviews, 2);
  Put(out, entry.Card.Lapses, 2);
}

std::int32_t GetDay(std::string_view in, std::size_t at) {
  // Narrowing to 32 bits first brings the sign back: day -1 is stored as FF FF FF FF.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(Get(in, at, 4)));
}

PairEntry GetEntry(std::string_view in, std::size_t at) {
  PairEntry entry;
  entry.Checksum = static_cast<std::uint32_t>(Get(in, at + 4, 4));
  entry.Card.memory.Stability = std::bit_cast<double>(Get(in, at + 8, 8));
  entry.Card.memory.Difficulty = std::bit_cast<double>(Get(in, at + 16, 8));
  entry.FirstDay = GetDay(in, at + 24);
  entry.Card.LastDay = GetDay(in, at + 28);
  entry.Card.DueDay = GetDay(in, at + 32);
  entry.Card.Reviews = static_cast<std::uint16_t>(Get(in, at + 36, 2));
  entry.Card.Lapses = static_cast<std::uint16_t>(Get(in, at + 38, 2));
  return entry;
}

bool Plausible(const PairEntry& entry) {
  const Memory& m = entry.Card.memory;
  // A NaN fails these comparisons too, so it never reaches the scheduler's formulas. Zero reviews
  // cannot belong to a stored pair, as entries are made by a review.
  return entry.Card.Reviews > 0 && m.Stability >= MinStability && m.Stability <= MaxStability &&
         m.Difficulty >= 1.0 && m.Difficulty <= 10.0;
}

}  // namespace

std::string EncodeRecord(const LearningRecord& record) {
  std::string out(Magic);
  Put(out, RecordFormatVersion, 2);
  Put(out, EntryLength, 2);
  Put(out, record.Pairs.size(), 4);
  for (const auto& [key, entry] : record.Pairs) PutEntry(out, key, entry);
  // The checksum is computed before Put appends it, so it covers header and entries but not
  // itself.
  Put(out, PairChecksum(out), 4);
  return out;
}

std::optional<LearningRecord> DecodeRecord(std::string_view bytes, std::string* why) {
  auto refuse = [&](const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (bytes.size() < HeaderLength + 4 || bytes.substr(0, 4) != Magic) return refuse("unlesbar");
  // Tested before the entry length, so that a newer layout is reported as newer and not as
  // incomplete.
  if (Get(bytes, 4, 2) > RecordFormatVersion) return refuse("von einer neueren Version");
  const std::uint64_t count = Get(bytes, 8, 4);
  // The length must match exactly: two entries need 12 + 80 + 4 = 96 bytes, an empty record 16.
  // This also keeps the reads in the loop below within the input.
  if (Get(bytes, 6, 2) != EntryLength || bytes.size() != HeaderLength + count * EntryLength + 4) {
    return refuse("unvollständig");
  }
  if (PairChecksum(bytes.substr(0, bytes.size() - 4)) != Get(bytes, bytes.size() - 4, 4)) {
    return refuse("beschädigt");
  }
  LearningRecord record;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::size_t at = HeaderLength + i * EntryLength;
    const std::uint32_t key =
        PairKey(static_cast<int>(Get(bytes, at, 2)), static_cast<int>(Get(bytes, at + 2, 1)));
    const PairEntry entry = GetEntry(bytes, at);
    if (!Plausible(entry) || Get(bytes, at + 2, 1) > 1) return refuse("beschädigt");
    record.Pairs[key] = entry;
  }
  return record;
}

}  // namespace learning
