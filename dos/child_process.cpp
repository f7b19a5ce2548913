/*
 * Starts host programs with posix_spawn and turns the way each one ends into a single number.
 * StartChild sets up descriptors, directory, environment and signals from a ChildSpec and returns
 * a pid; that pid must go to WaitChild, or to WaitChildFor until it returns true, or the ended
 * child stays a zombie. RunForegroundChild joins start and wait for a child that uses the
 * terminal. ConsoleSuspension keeps the console suspended for as long as it lives;
 * RunForegroundChild does not create one itself.
 */
#include "dos/child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dos/drives.h"
#include "dos/runtime_error.h"
#include "pc/console.h"

extern char** environ;

namespace dos::detail {

namespace {

constexpr int ChildDefaultSignals[] = {SIGPIPE, SIGINT,  SIGQUIT, SIGTERM,  SIGHUP,  SIGTSTP, SIGTTIN,
                                       SIGTTOU, SIGCHLD, SIGALRM, SIGWINCH, SIGUSR1, SIGUSR2};

int StatusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  // The shells' convention: a child ended by SIGTERM, number 15, gives 143.
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return 255;
}

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& overrides) {
  std::vector<std::string> merged;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view text(*entry);
    const std::string_view name = text.substr(0, text.find('='));
    bool replaced = false;
    for (const std::string& override : overrides) {
      // The '=' is part of the comparison: for the name PWD four characters must match, so an
      // override PWDX=1 leaves PWD alone.
      if (override.compare(0, name.size() + 1, std::string(name) + "=") == 0) replaced = true;
    }
    if (!replaced) merged.emplace_back(text);
  }
  merged.insert(merged.end(), overrides.begin(), overrides.end());
  return merged;
}

// The pointers lead into the strings of texts, which must stay alive and unchanged until the spawn
// call is over. The closing null marks the end for argv and envp.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Takes the terminal's foreground back for this process group; a shell with
// job control may have kept it when it ended.
void ReclaimTerminal() {
  if (!::isatty(STDIN_FILENO)) return;
  const pid_t foreground = ::tcgetpgrp(STDIN_FILENO);
  if (foreground < 0 || foreground == ::getpgrp()) return;
  // A background process group that calls tcsetpgrp is sent SIGTTOU, which would stop this
  // process; with the signal blocked the call goes through.
  sigset_t block, saved;
  sigemptyset(&block);
  sigaddset(&block, SIGTTOU);
  ::sigprocmask(SIG_BLOCK, &block, &saved);
  ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
  ::sigprocmask(SIG_SETMASK, &saved, nullptr);
}

// Ties the destroy calls to scope, so they also run when StartChild throws.
class SpawnSetup {
 public:
  SpawnSetup() {
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
};

}  // namespace

pid_t StartChild(const ChildSpec& child) {
  if (child.argv.empty()) throw RuntimeError(err::BadFileName, "no program to start");
  SpawnSetup setup;
  // Blocked and ignored signals are passed on to a new program. The empty mask and the defaults
  // undo that; otherwise a child of RunForegroundChild would start with Ctrl+C ignored.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int signal : ChildDefaultSignals) sigaddset(&defaults, signal);
  ::posix_spawnattr_setsigmask(&setup.attributes, &none);
  ::posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
  ::posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // A negative descriptor means the child keeps this process's own stream.
  if (child.stdinFd >= 0) ::posix_spawn_file_actions_adddup2(&setup.actions, child.stdinFd, STDIN_FILENO);
  if (child.stdoutFd >= 0) ::posix_spawn_file_actions_adddup2(&setup.actions, child.stdoutFd, STDOUT_FILENO);
  if (child.stderrFd >= 0) ::posix_spawn_file_actions_adddup2(&setup.actions, child.stderrFd, STDERR_FILENO);
  if (!child.directory.empty())
    ::posix_spawn_file_actions_addchdir_np(&setup.actions, child.directory.c_str());

  std::vector<std::string> arguments = child.argv;
  std::vector<std::string> overrides = child.environment;
  // Shells trust PWD when it names their directory; it must not name ours.
  if (!child.directory.empty()) overrides.push_back("PWD=" + child.directory);
  std::vector<std::string> environment = MergedEnvironment(overrides);
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);
  pid_t pid = -1;
  const int result =
      child.searchPath
          ? ::posix_spawnp(&pid, argv[0], &setup.actions, &setup.attributes, argv.data(), envp.data())
          : ::posix_spawn(&pid, argv[0], &setup.actions, &setup.attributes, argv.data(), envp.data());
  // posix_spawn returns the error number, so result is used here and not errno.
  if (result != 0) ThrowErrno(result, "start " + child.argv[0]);
  return pid;
}

int WaitChild(pid_t pid) {
  int waitStatus = 0;
  while (::waitpid(pid, &waitStatus, 0) < 0) {
    if (errno != EINTR) return 255;
  }
  return StatusOf(waitStatus);
}

// Polls every 2 ms and counts the steps, not the clock. With timeoutMs 5 it looks at 0, 2, 4 and 6
// ms, then gives up; with 0 it looks once. On false the child still runs, status is untouched and
// the pid still has to be waited for.
bool WaitChildFor(pid_t pid, int timeoutMs, int& status) {
  constexpr long StepNs = 2'000'000;
  for (long waited = 0;; waited += StepNs) {
    int waitStatus = 0;
    const pid_t done = ::waitpid(pid, &waitStatus, WNOHANG);
    if (done == pid) {
      status = StatusOf(waitStatus);
      return true;
    }
    if (done < 0 && errno != EINTR) {
      status = 255;
      return true;
    }
    if (waited >= static_cast<long>(timeoutMs) * 1'000'000) return false;
    const timespec step{0, StepNs};
    ::nanosleep(&step, nullptr);
  }
}

int RunForegroundChild(const ChildSpec& child) {
  // As while a DOS program runs a child: Ctrl+C and Ctrl+\ are the child's.
  struct sigaction ignore {
  }, savedInterrupt{}, savedQuit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &savedInterrupt);
  ::sigaction(SIGQUIT, &ignore, &savedQuit);
  int status = 0;
  try {
    // Only a failed start throws here, so the catch block has no terminal to reclaim, just the two
    // handlers to restore.
    status = WaitChild(StartChild(child));
  } catch (...) {
    ::sigaction(SIGINT, &savedInterrupt, nullptr);
    ::sigaction(SIGQUIT, &savedQuit, nullptr);
    throw;
  }
  ReclaimTerminal();
  ::sigaction(SIGINT, &savedInterrupt, nullptr);
  ::sigaction(SIGQUIT, &savedQuit, nullptr);
  return status;
}

// Without a handed-over console both constructor and destructor do nothing.
ConsoleSuspension::ConsoleSuspension() : console_(HandedOverConsole()) {
  if (console_) console_->suspend();
}

ConsoleSuspension::~ConsoleSuspension() {
  if (console_) console_->resume();
}

std::string CurrentHostDirectory() {
  try {
    // A drive with ":." names that drive's current directory, such as C:. for drive C.
    return HostPath(std::string(1, CurrentDrive()) + ":.");
  } catch (const RuntimeError&) {
    // An empty string in ChildSpec's directory makes StartChild leave the directory unchanged.
    return {};
  }
}

}  // namespace dos::detail
