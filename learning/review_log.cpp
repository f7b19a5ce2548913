/*
 * Writes judgements as lines of text, reads them back and replays them. ParseLog splits the text
 * and passes each finished line to ParseLogLine, which takes it apart with Field; RebuildRecord
 * then enters the results one by one through EnterReview, just as a live judgement is entered.
 * OptimizerCsv exports the same entries.
 */
#include "learning/review_log.h"

#include <charconv>
#include <cstdio>

namespace learning {
namespace {

// Takes the next field off the front of `rest`. The whole field must be a number, so "12x" and an
// empty field fail, and `rest` then stays as it was.
template <typename Number>
bool Field(std::string_view& rest, Number& value, int base = 10) {
  const std::size_t comma = rest.find(',');
  const std::string_view field = rest.substr(0, comma);
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value, base);
  if (error != std::errc{} || end != field.data() + field.size() || field.empty()) return false;
  rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
  return true;
}

}  // namespace

std::string FormatLogLine(const LogEntry& entry) {
  // Enough for the longest line: four numbers of up to 11 characters, 8 hex digits, 4 commas and
  // the line end make 57, plus the closing zero.
  char line[64];
  std::snprintf(line, sizeof line, "%d,%d,%d,%d,%08x\n", entry.Day, entry.Record, entry.Direction,
                static_cast<int>(entry.Rating), entry.Checksum);
  return line;
}

std::optional<LogEntry> ParseLogLine(std::string_view line) {
  LogEntry entry;
  int rating = 0;
  std::string_view rest = line;
  if (!Field(rest, entry.Day) || !Field(rest, entry.Record) || !Field(rest, entry.Direction) ||
      !Field(rest, rating) || !Field(rest, entry.Checksum, 16) || !rest.empty()) {
    return std::nullopt;
  }
  if (entry.Record < 1 || (entry.Direction != 0 && entry.Direction != 1) || rating < 1 || rating > 4) {
    return std::nullopt;
  }
  entry.Rating = static_cast<Grade>(rating);
  return entry;
}

std::vector<LogEntry> ParseLog(std::string_view text) {
  std::vector<LogEntry> entries;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) break;  // cut short: never completed
    // A malformed line is skipped and reading goes on with the next.
    if (const auto entry = ParseLogLine(text.substr(start, end - start))) entries.push_back(*entry);
    start = end + 1;
  }
  return entries;
}

LearningRecord RebuildRecord(const std::vector<LogEntry>& log, const ScheduleSettings& settings) {
  LearningRecord record;
  // The log's order matters, because each review builds on the card the previous one left.
  for (const LogEntry& e : log)
    EnterReview(record, e.Record, e.Direction, e.Checksum, e.Day, e.Rating, settings);
  return record;
}

std::string OptimizerCsv(const std::vector<LogEntry>& log) {
  std::string csv = "card_id,review_time,review_rating\n";
  for (const LogEntry& e : log) {
    // Widened before multiplying, as milliseconds overflow 32 bits within a month. Day 1 gives
    // 129600000.
    const long long ms = (static_cast<long long>(e.Day) * 86400LL + 43200LL) * 1000LL;
    csv += std::to_string(PairKey(e.Record, e.Direction)) + "," + std::to_string(ms) + "," +
           std::to_string(static_cast<int>(e.Rating)) + "\n";
  }
  return csv;
}

}  // namespace learning
