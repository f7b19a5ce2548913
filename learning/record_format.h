#pragma once
// The learning record on disk, version 1, all numbers little-endian:
//
//   "LXLS"  u16 version  u16 entry length (40)  u32 entry count
//   per entry: u16 record  u8 direction  u8 0  u32 pair checksum
//              f64 stability  f64 difficulty  i32 first day  i32 last day
//              i32 due day  u16 reviews  u16 lapses
//   u32 CRC-32 of everything before it
//
// A file of another length, a wrong checksum or a newer version is not read
// at all: half a record would schedule pairs wrongly without anyone noticing.
#include <optional>
#include <string>
#include <string_view>

#include "learning/learning_record.h"

namespace learning {

constexpr std::uint16_t RecordFormatVersion = 1;

std::string EncodeRecord(const LearningRecord& record);
// The record, or nothing with the reason (German, for the learner) in `why`.
std::optional<LearningRecord> DecodeRecord(std::string_view bytes, std::string* why);

}  // namespace learning
