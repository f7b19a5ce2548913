// Placeholder until the feature is written; replaced by its own file.
#include "trainer/trainer.h"

namespace trainer {
void RecordEditor() {}
}  // namespace trainer
