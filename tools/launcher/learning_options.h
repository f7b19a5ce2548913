#pragma once
// The learning record's options of `lexikant`: review (--wiederholen, --neu,
// --behalten, --pruefung), none (--ohne-lernstand), and the report of the
// learner's standing (--lernstand with --datum, --csv, --protokoll).
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace launcher {

struct LearningOptions {
  bool Review = false;
  bool Without = false;
  std::string NewPerDay;  // as given; checked by CheckLearningOptions
  std::string Retention;
  std::string TestDate;
  bool Standing = false;
  std::string Date;
  bool Csv = false;
  bool Log = false;
};

// The options' part of `lexikant --help`.
void PrintLearningHelp(std::ostream& out);

// True when args[i] is one of these options; `i` then stands on its last
// argument, and a missing value sets `error` (German).
bool TakeLearningOption(const std::vector<std::string>& args, std::size_t& i, LearningOptions& options,
                        std::string& error);

// The local calendar day, as the learning record counts days.
std::int32_t Today();

// Empty when the options go together and their values are good (a test day
// not before `today`); else the reason.
std::string CheckLearningOptions(const LearningOptions& options, std::int32_t today);

// The environment LEXIKANT.EXE reads: the learner's record of the collection
// and the review settings, or none of it with --ohne-lernstand (whatever the
// caller's own environment held). False with `error` when no place is known.
bool PassLearningRecord(const LearningOptions& options, const std::string& collection, std::string& error);

// `lexikant --lernstand`: the report for the collection in `collectionDirectory`.
int PrintStanding(const LearningOptions& options, const std::string& collection,
                  const std::string& collectionDirectory, std::ostream& out, std::ostream& err);

}  // namespace launcher
