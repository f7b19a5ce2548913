#include "dos/file_printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dos/open_files.h"
#include "dos/runtime_error.h"

namespace dos::detail {

namespace {

// How long a FIFO may be without a reader before its printer counts as not
// ready; a reader that starts again for every page needs a moment.
constexpr int FifoReaderWaitMs = 2000;
constexpr long FifoPollStepNs = 10'000'000;

bool IsFifo(const std::string& hostPath) {
  struct stat info {};
  return ::stat(hostPath.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// A FIFO opened for writing waits for a reader, forever if none comes; the
// open is tried without waiting until one is there or the time is up. The
// descriptor then blocks again, as a printer's does, so that writes wait for
// a slow reader instead of failing.
int OpenFifo(const std::string& hostPath) {
  for (long waited = 0;; waited += FifoPollStepNs) {
    const int fd = OpenHost(hostPath, O_WRONLY | O_NONBLOCK | O_NOCTTY);
    if (fd >= 0) {
      const int flags = ::fcntl(fd, F_GETFL);
      if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
      return fd;
    }
    if (errno != ENXIO) return -1;
    if (waited >= static_cast<long>(FifoReaderWaitMs) * 1'000'000) {
      throw RuntimeError(err::DeviceIoError, "printer FIFO " + hostPath + ": nobody reads it");
    }
    const timespec step{0, FifoPollStepNs};
    ::nanosleep(&step, nullptr);
  }
}

}  // namespace

void FilePrinter::print(std::string_view cp437Bytes) {
  // Opened per statement, so everything printed is in the file at once and a
  // printer file that comes back later is used again.
  const int fd = IsFifo(path_) ? OpenFifo(path_) : OpenHost(path_, O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY);
  if (fd < 0) {
    throw RuntimeError(err::DeviceUnavailable, "printer file " + path_ + ": " + std::strerror(errno));
  }
  const std::int64_t before = HostFileLength(fd);
  // A FIFO's reader may go away at any time; that is a printer that stopped
  // taking the text, not the end of the program.
  const int error = WriteAllWithoutSigpipe(fd, cp437Bytes);
  if (error != 0) TruncateBack(fd, before);
  const int closed = ::close(fd);
  const int closeError = errno;
  if (error != 0)
    throw RuntimeError(err::DeviceIoError, "printer file " + path_ + ": " + std::strerror(error));
  if (closed != 0 && closeError != EINTR) {
    throw RuntimeError(err::DeviceIoError, "printer file " + path_ + ": " + std::strerror(closeError));
  }
}

}  // namespace dos::detail
