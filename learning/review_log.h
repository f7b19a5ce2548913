#pragma once
// The review log beside the learning record: one line per judgement, only
// ever appended, from which the record can be built again. A line:
//
//   day,record,direction,grade,pair checksum (hex)
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "learning/learning_record.h"

namespace learning {

struct LogEntry {
  std::int32_t Day = 0;
  int Record = 0;
  int Direction = 0;
  Grade Rating = Grade::Good;
  std::uint32_t Checksum = 0;
};

std::string FormatLogLine(const LogEntry& entry);  // with its line end
std::optional<LogEntry> ParseLogLine(std::string_view line);
// Every well-formed line of a log's text; a last line cut short by a crash is left out.
std::vector<LogEntry> ParseLog(std::string_view text);

// The record the log's judgements give, as the trainer entered them.
LearningRecord RebuildRecord(const std::vector<LogEntry>& log, const ScheduleSettings& settings);

// The columns the FSRS optimizer reads: card_id,review_time,review_rating
// (card id = record * 2 + direction, review time in ms at noon UTC of the day).
std::string OptimizerCsv(const std::vector<LogEntry>& log);

}  // namespace learning
