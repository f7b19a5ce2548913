/*
 * Tracks open descriptors and does the raw reads and writes on them. The registry holds the
 * address of an owner's descriptor variable, not its number, so CloseAllFiles can close the file
 * and set the owner's copy to -1. An owner that moves must therefore call MoveOpenFile, and one
 * that goes away must unregister first.
 */
#include "dos/open_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "dos/files.h"
#include "dos/runtime_error.h"

namespace dos {

namespace {

std::set<int*>& OpenFiles() {
  static std::set<int*> files;
  return files;
}

struct WriteFault {
  int countdown = 0;
  int code = 0;
};

WriteFault& PendingFault() {
  static WriteFault fault;
  return fault;
}

}  // namespace

namespace detail {

void RegisterOpenFile(int* fd) { OpenFiles().insert(fd); }

void UnregisterOpenFile(int* fd) { OpenFiles().erase(fd); }

// An address that is not registered changes nothing, so moving a closed file adds no entry.
void MoveOpenFile(int* from, int* to) {
  if (OpenFiles().erase(from)) OpenFiles().insert(to);
}

void CloseOpenFile(int* fd) {
  UnregisterOpenFile(fd);
  if (*fd >= 0) ::close(*fd);
  *fd = -1;
}

// With countdown 2 the first call lowers it to 1 and returns nothing, the second reaches 0 and
// returns the code; later calls stop at the first test, so a fault fires once.
std::optional<int> TakeWriteFault() {
  WriteFault& fault = PendingFault();
  if (fault.countdown <= 0) return std::nullopt;
  if (--fault.countdown > 0) return std::nullopt;
  return fault.code;
}

int OpenHost(const std::string& hostPath, int flags, int mode) {
  int fd;
  do {
    fd = ::open(hostPath.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// A negative offset reads from the descriptor's own position and advances it; pread leaves that
// position alone. A result shorter than count means the end was reached.
std::string ReadUpTo(int fd, std::size_t count, std::int64_t offset, const std::string& name) {
  std::string bytes(count, '\0');
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = offset < 0 ? ::read(fd, bytes.data() + done, count - done)
                                 : ::pread(fd, bytes.data() + done, count - done,
                                           static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, "read " + name);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

// Returns the errno instead of throwing, so that a caller can cut the file back before it reports
// the failure.
int WriteAll(int fd, std::string_view bytes, std::int64_t offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = offset < 0 ? ::write(fd, bytes.data() + done, bytes.size() - done)
                                 : ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                            static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // Without this, a write that takes nothing would repeat forever.
    if (n == 0) return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int WriteAllWithoutSigpipe(int fd, std::string_view bytes) {
  sigset_t pipeSignal, saved;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &saved);
  const int error = WriteAll(fd, bytes);
  if (error == EPIPE) {
    // The signal the failed write raised is taken before it can be let
    // through when the mask is put back.
    const timespec now{0, 0};
    while (::sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  ::pthread_sigmask(SIG_SETMASK, &saved, nullptr);
  return error;
}

// A length of -1, from a failed HostFileLength, skips the cut, and a shorter file is never
// extended.
void TruncateBack(int fd, std::int64_t length) {
  if (length >= 0 && HostFileLength(fd) > length) {
    [[maybe_unused]] const int ignored = ::ftruncate(fd, static_cast<off_t>(length));
  }
}

std::int64_t HostFileLength(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

}  // namespace detail

void CloseAllFiles() {
  // Closing unregisters, so walk a copy.
  const std::set<int*> files = OpenFiles();
  for (int* fd : files) detail::CloseOpenFile(fd);
}

void FailWriteAfter(int n, int code) { PendingFault() = WriteFault{n > 0 ? n : 0, code}; }

}  // namespace dos
