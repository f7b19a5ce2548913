// lexikant: the trainer in the user's own installation.
#include "tools/launcher/built_in_trainer.h"
#include "tools/launcher/commands.h"

#ifdef LEXIKANT_BUILT_IN_TRAINER
#include "trainer/run_program.h"

namespace launcher {
// Written by the build (this_build_stamp.cpp).
extern const std::string_view ThisBuildsTrainerStamp;
}  // namespace launcher

int main(int argc, char** argv) {
  const launcher::BuiltInTrainer builtIn{launcher::ThisBuildsTrainerStamp, &trainer::RunProgram};
  return launcher::RunLexikant({argv + 1, argv + argc}, &builtIn);
}
#else
int main(int argc, char** argv) { return launcher::RunLexikant({argv + 1, argv + argc}); }
#endif
