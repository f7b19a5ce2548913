#pragma once
// The learning record in the trainer, switched on by the `lexikant` command
// through the environment (LEXIKANT.EXE started without it records nothing):
//   LEXIKANT_LERNSTAND    the learner's state directory for this collection
//   LEXIKANT_WIEDERHOLEN  set: the quiz asks what is due (review)
//   LEXIKANT_NEU          new pairs a day in review (default 20)
//   LEXIKANT_BEHALTEN     desired retention, 0.80 to 0.97 (default 0.90)
//   LEXIKANT_PRUEFUNG     a test date YYYY-MM-DD to be ready by
#include <cstdint>
#include <optional>
#include <vector>

namespace trainer {

// At start-up, after the vocabulary file is open: takes over the learner's
// record when the environment names one (and says so when it had to be set
// aside or cannot be used).
void OpenLearningRecord();
// At the end of the run.
void CloseLearningRecord();

// The pairs a review session asks, in order; nothing when the quiz is the
// plain one. An empty list has been answered with the "nothing due" box.
std::optional<std::vector<std::int16_t>> ReviewOrder();
// Enters one judgement of the quiz in the record (nothing when there is none).
void RecordJudgement(std::int16_t record, bool known);

}  // namespace trainer
