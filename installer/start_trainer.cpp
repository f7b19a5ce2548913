#include "dos/program.h"
#include "installer/install.h"
#include "installer/install_error_handler.h"

namespace installer {

namespace {

std::function<void(const std::string&)>& Starter() {
  static std::function<void(const std::string&)> starter;
  return starter;
}

}  // namespace

void SetProgramStarter(std::function<void(const std::string& dosPath)> starter) {
  Starter() = std::move(starter);
}

// The installed copy is started, not the one beside the installer, so the
// user works on the installed vocabulary file from the first run on.
void StartTrainer() {
  const std::string program = State().TargetPath + ProgramBase + ".exe";
  Attempt([&] {
    if (Starter())
      Starter()(program);
    else
      dos::ReplaceProgram(program);
  });
  throw ProgramEnded{0};
}

}  // namespace installer
