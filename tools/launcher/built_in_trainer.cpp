#include "tools/launcher/built_in_trainer.h"

#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

#include "dos/program.h"
#include "tools/launcher/argument_vector.h"
#include "tools/launcher/open_file.h"

namespace launcher {

namespace {

// The kernel keeps 15 bytes of a program's name, the name `ps` shows and
// the installer reads to tell who holds a vocabulary file.
constexpr std::size_t ProcessNameBytes = 15;

}  // namespace

bool IsBuiltInTrainer(const std::string& program, std::string_view stamp) {
  if (stamp.empty() || ::access(program.c_str(), X_OK) != 0) return false;
  struct stat info {};
  if (::stat(program.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_size < static_cast<off_t>(stamp.size())) {
    return false;
  }
  return ReadTail(program, info.st_size, stamp.size()) == stamp;
}

int RunBuiltInTrainer(const BuiltInTrainer& trainer, const std::string& program,
                      const std::vector<std::string>& args) {
  ArgumentVector argv(program, args);
  std::cout.flush();
  // What the program finds out about itself is what it would after an exec:
  // its file, and its name among the processes.
  dos::SetProgramHostPath(program);
  const std::string name = program.substr(program.rfind('/') + 1).substr(0, ProcessNameBytes);
  ::prctl(PR_SET_NAME, name.c_str(), 0, 0, 0);
  return trainer.Run(argv.count(), argv.data());
}

}  // namespace launcher
