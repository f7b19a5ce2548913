#pragma once
// The learning record's files in the learner's state directory: the record
// itself, written whole or not at all, and the review log beside it, only
// appended to. One writer at a time holds the directory's lock.
#include <optional>
#include <string>
#include <vector>

#include "learning/learning_record.h"
#include "learning/review_log.h"

namespace learning {

constexpr const char* RecordFileName = "lernstand";
constexpr const char* LogFileName = "lernstand.protokoll";
constexpr const char* NewRecordFileName = "lernstand.neu";

// $XDG_STATE_HOME/lexikant (default ~/.local/state/lexikant), and below it
// sammlungen/NAME for a named collection; empty when no home is known.
std::string RecordDirectory(const std::string& collection);

// Reads a record file without taking it over (for reports): nothing when
// there is none yet or it cannot be read, with the reason in `why`.
std::optional<LearningRecord> ReadRecordFile(const std::string& directory, std::string* why);
std::vector<LogEntry> ReadLogFile(const std::string& directory);

class RecordStore {
 public:
  RecordStore() = default;
  ~RecordStore();
  RecordStore(const RecordStore&) = delete;
  RecordStore& operator=(const RecordStore&) = delete;

  // Makes the directory if needed, takes the lock and reads the record. A
  // record that cannot be read is moved aside under a dated name and built
  // again from the log, as is a missing record when the log is there;
  // notice() then says so. False with a German `error`
  // when the directory cannot be used or another trainer holds it.
  bool open(const std::string& directory, std::int32_t today, std::string* error);
  bool isOpen() const { return lock_ >= 0; }
  // After a failed open: another trainer holds the record.
  bool heldByAnother() const { return heldByAnother_; }
  void close();

  const LearningRecord& record() const { return record_; }
  const std::string& notice() const { return notice_; }

  // Appends the judgement to the log, enters it and writes the record.
  bool enter(const LogEntry& entry, const ScheduleSettings& settings, std::string* error);

 private:
  bool save(std::string* error);
  bool rebuildMissing();
  int writeFresh(const std::string& bytes) const;

  int lock_ = -1;
  bool heldByAnother_ = false;
  std::string directory_;
  LearningRecord record_;
  std::string notice_;
};

}  // namespace learning
