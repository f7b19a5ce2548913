#pragma once
// The block range and direction, and the refresh that turns the chosen blocks
// into the record range of the trainer's state.
#include "vocab/trainer_state.h"

namespace trainer {

// The arithmetic of RangeRefresh: FirstRecord, LastRecord, WholeFileSelected
// and RangeText from the chosen blocks, the file's current record count and
// the block count of the last main-loop pass (state.BlockCount).
void ApplyBlockRange(vocab::TrainerState& state, int recordCount, bool byEditor);

}  // namespace trainer
