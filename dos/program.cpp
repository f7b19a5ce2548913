#include "dos/program.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "dos/child_process.h"
#include "dos/dos_path.h"
#include "dos/drive_state.h"
#include "dos/drives.h"
#include "dos/runtime_error.h"
#include "pc/console.h"
#include "pc/cp437.h"

namespace dos {

namespace {

struct ProgramState {
  std::vector<std::string> arguments;  // code page 437
  std::string programPathOverride;
  std::string hostPathOverride;
  pc::Console* console = nullptr;
};

ProgramState& State() {
  static ProgramState state;
  return state;
}

std::string ExecutableOfThisProcess() {
  if (!State().hostPathOverride.empty()) return State().hostPathOverride;
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return std::string(buffer, static_cast<std::size_t>(n));
}

}  // namespace

namespace detail {
pc::Console* HandedOverConsole() { return State().console; }
}  // namespace detail

void SetCommandLine(int argc, char** argv) {
  std::vector<std::string>& arguments = State().arguments;
  arguments.clear();
  for (int i = 1; i < argc; ++i) {
    // The host delivers UTF-8; what cannot be code page 437 stays as it came.
    const std::optional<std::string> converted = pc::Utf8ToCp437(argv[i]);
    arguments.push_back(converted ? *converted : std::string(argv[i]));
  }
}

std::string CommandLine() {
  std::string tail;
  for (const std::string& argument : State().arguments) tail += " " + argument;
  return tail;
}

std::string ProgramPath() {
  detail::DosPath path;
  if (!State().programPathOverride.empty()) {
    path = detail::ParseDosPath(State().programPathOverride);
  } else if (!detail::LocateHost(detail::Drives().map, ExecutableOfThisProcess(), path.drive,
                                 path.components)) {
    detail::KeepProgramSpelling(0, {});
    return {};
  }
  // Paths into the program's directory mean the entries it was started from.
  detail::KeepProgramSpelling(path.drive, path.components);
  return detail::FormatDosPath(path.drive, path.components);
}

std::string ProgramDirectory() {
  const std::string path = ProgramPath();
  const std::size_t slash = path.rfind('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ProgramHostPath() {
  if (!State().programPathOverride.empty()) return HostPath(State().programPathOverride);
  return ExecutableOfThisProcess();
}

void SetProgramPath(std::string_view dosPath) { State().programPathOverride = std::string(dosPath); }

void SetProgramHostPath(std::string_view hostPath) { State().hostPathOverride = std::string(hostPath); }

void SetConsole(pc::Console* console) { State().console = console; }

void ReplaceProgram(std::string_view dosPath, const std::vector<std::string>& args) {
  const std::string host = HostPath(dosPath);
  // Checked while the screen is still ours, so the usual failures can be
  // shown by the program's own error handler.
  if (::access(host.c_str(), X_OK) != 0)
    ThrowErrno(errno, "start " + FullDosPath(dosPath) + " (" + host + ")");
  std::vector<std::string> arguments{host};
  for (const std::string& arg : args) arguments.push_back(pc::Cp437ToUtf8Text(arg));
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  // The new program finds its current directory where DOS would leave it.
  const std::string directory = detail::CurrentHostDirectory();
  if (State().console) State().console->restore();
  std::fflush(nullptr);
  if (!directory.empty() && ::chdir(directory.c_str()) != 0) {
    // Then it starts where this program was started; nothing is lost.
  }
  ::execv(host.c_str(), argv.data());
  ThrowErrno(errno, "exec " + FullDosPath(dosPath) + " (" + host + ")");
}

}  // namespace dos
