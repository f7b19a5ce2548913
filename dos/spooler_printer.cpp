#include "dos/spooler_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dos/child_process.h"
#include "dos/open_files.h"
#include "dos/runtime_error.h"
#include "pc/cp437.h"

namespace dos::detail {

namespace {

// How long a new spooler has to show that it is missing or refuses the job.
constexpr int SpoolerStartWindowMs = 300;
// How long the end of a job waits for the spooler's verdict.
constexpr int SpoolerEndWindowMs = 2000;
constexpr char FormFeed = '\f';

// Waits until nobody reads the pipe any more or the time is up.
bool ReaderGone(int writeEnd, int timeoutMs) {
  pollfd watch{writeEnd, 0, 0};
  int ready;
  do {
    ready = ::poll(&watch, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  return ready > 0 && (watch.revents & (POLLERR | POLLHUP)) != 0;
}

// Every job comes out on a sheet of its own, so a job of nothing but form
// feeds would only be a blank sheet.
bool OnlyFormFeeds(std::string_view bytes) {
  return !bytes.empty() && bytes.find_first_not_of(FormFeed) == std::string_view::npos;
}

}  // namespace

SpoolerPrinter::~SpoolerPrinter() {
  int status;
  endJob(status);
  reapFinished();
}

void SpoolerPrinter::startJob() {
  reapFinished();
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    throw RuntimeError(err::DeviceUnavailable,
                       "no pipe for the spooler: " + std::string(std::strerror(errno)));
  }
  const int devNull = OpenHost("/dev/null", O_WRONLY);
  ChildSpec child;
  // The command is the user's own printer setting; running it is the point.
  child.argv = {"/bin/sh", "-c", command_};
  child.stdinFd = ends[0];
  // The spooler's chatter would land in the middle of the text screen.
  child.stdoutFd = devNull;
  child.stderrFd = devNull;
  try {
    pid_ = StartChild(child);
  } catch (const RuntimeError& error) {
    ::close(ends[0]);
    ::close(ends[1]);
    if (devNull >= 0) ::close(devNull);
    throw RuntimeError(err::DeviceUnavailable, std::string("spooler: ") + error.what());
  }
  ::close(ends[0]);
  if (devNull >= 0) ::close(devNull);
  input_ = ends[1];
}

bool SpoolerPrinter::endJob(int& status) {
  if (pid_ < 0) return false;
  ::close(input_);
  input_ = -1;
  const pid_t pid = pid_;
  pid_ = -1;
  if (WaitChildFor(pid, SpoolerEndWindowMs, status)) return true;
  unfinished_.push_back(pid);
  return false;
}

void SpoolerPrinter::reapFinished() {
  std::vector<pid_t> still;
  for (pid_t pid : unfinished_) {
    int status;
    if (!WaitChildFor(pid, 0, status)) still.push_back(pid);
  }
  unfinished_ = std::move(still);
}

void SpoolerPrinter::print(std::string_view cp437Bytes) {
  const bool newJob = pid_ < 0;
  if (newJob && OnlyFormFeeds(cp437Bytes)) return;
  if (newJob) startJob();
  const int error = WriteAllWithoutSigpipe(input_, pc::Cp437ToUtf8Text(cp437Bytes));
  const std::string command = "spooler \"" + command_ + "\"";
  if (newJob && ReaderGone(input_, error == 0 ? SpoolerStartWindowMs : 0)) {
    int status = 0;
    const bool ended = endJob(status);
    // Gone before its input ended: with a failure it was never there (no
    // such command, no printer configured); otherwise it dropped the text.
    if (ended && status != 0) {
      throw RuntimeError(err::DeviceUnavailable,
                         command + " ended at once with status " + std::to_string(status));
    }
    throw RuntimeError(err::DeviceIoError, command + " stopped reading");
  }
  if (error != 0) {
    int status;
    endJob(status);
    throw RuntimeError(err::DeviceIoError, command + ": " + std::strerror(error));
  }
  if (!cp437Bytes.empty() && cp437Bytes.back() == FormFeed) {
    int status = 0;
    if (endJob(status) && status != 0) {
      throw RuntimeError(err::DeviceIoError, command + " failed with status " + std::to_string(status));
    }
  }
}

}  // namespace dos::detail
