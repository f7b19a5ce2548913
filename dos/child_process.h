#pragma once
// Starting and waiting for host processes, never through a shell unless the
// caller names one: the arguments go to the program exactly as given.
#include <sys/types.h>

#include <string>
#include <vector>

namespace pc {
class Console;
}

namespace dos::detail {

struct ChildSpec {
  std::vector<std::string> argv;  // argv[0] names the program
  bool searchPath = false;        // look argv[0] up in PATH
  // "NAME=value" entries that replace or extend our environment.
  std::vector<std::string> environment;
  std::string directory;  // empty: ours
  int stdinFd = -1;       // -1: inherited
  int stdoutFd = -1;
  int stderrFd = -1;
};

// The child starts with default signal handling and nothing blocked, whatever
// this program has set up for itself. RuntimeError when it cannot start.
pid_t StartChild(const ChildSpec& child);

// The exit status, or 128 + the signal that ended it.
int WaitChild(pid_t pid);
// True when the child has ended within `timeoutMs`; `status` as WaitChild.
bool WaitChildFor(pid_t pid, int timeoutMs, int& status);

// For a child that uses the terminal (the caller has suspended the console):
// keyboard signals go to the child alone, and afterwards the terminal's
// foreground is taken back should the child have left it elsewhere.
int RunForegroundChild(const ChildSpec& child);

// The console given to SetConsole (may be null).
pc::Console* HandedOverConsole();

// Suspends the console for its lifetime.
class ConsoleSuspension {
 public:
  ConsoleSuspension();
  ~ConsoleSuspension();
  ConsoleSuspension(const ConsoleSuspension&) = delete;
  ConsoleSuspension& operator=(const ConsoleSuspension&) = delete;

 private:
  pc::Console* console_;
};

// The host directory of the current drive's current directory; empty when
// the drive is not ready.
std::string CurrentHostDirectory();

}  // namespace dos::detail
