#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "tools/launcher/commands.h"
#include "tools/launcher/user_installation.h"

namespace launcher {

int StartProgram(const std::string& command, const std::string& program,
                 const std::vector<std::string>& args) {
  std::vector<std::string> arguments{program};
  arguments.insert(arguments.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::cout.flush();
  ::execv(program.c_str(), argv.data());
  std::cerr << command << ": " << program << " kann nicht gestartet werden: " << GermanCause(errno) << "\n";
  return ExitStartFailed;
}

}  // namespace launcher
