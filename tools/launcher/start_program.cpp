/*
 * Replaces the launcher's process with the given program, so control returns to the caller only
 * when the start failed.
 */
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "tools/launcher/argument_vector.h"
#include "tools/launcher/commands.h"
#include "tools/launcher/user_installation.h"

namespace launcher {

int StartProgram(const std::string& command, const std::string& program,
                 const std::vector<std::string>& args) {
  ArgumentVector argv(program, args);
  // A successful execv discards text still buffered in the stream.
  std::cout.flush();
  ::execv(program.c_str(), argv.data());
  std::cerr << command << ": " << program << " kann nicht gestartet werden: " << GermanCause(errno) << "\n";
  return ExitStartFailed;
}

}  // namespace launcher
