#pragma once
// The `lexikant` command carries the trainer of its own build. When the
// user's copy of LEXIKANT.EXE is exactly that trainer (its stamp covers every
// byte before it, and this build made it), the command runs the trainer in
// its own process instead of starting the file: a later start then costs one
// program start, not two, and shows the same screens. Any other file in that
// place (another build, a stand-in) is started as before.
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

struct BuiltInTrainer {
  std::string_view Stamp;  // the stamp at the end of this build's LEXIKANT.EXE; empty: none
  int (*Run)(int argc, char** argv) = nullptr;
};

// Whether `program` is a file an exec could start that ends in `stamp`.
bool IsBuiltInTrainer(const std::string& program, std::string_view stamp);

// Runs the trainer as an exec of `program` with `args` would, in this
// process, and returns its exit status.
int RunBuiltInTrainer(const BuiltInTrainer& trainer, const std::string& program,
                      const std::vector<std::string>& args);

}  // namespace launcher
