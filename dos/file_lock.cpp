#include "dos/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "dos/drives.h"
#include "dos/runtime_error.h"

namespace dos {

bool TakeWriterLock(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    return errno != EWOULDBLOCK && errno != EAGAIN;
  }
}

HeldWriterLock::HeldWriterLock(std::string_view dosPath) {
  std::string host;
  try {
    host = HostPath(dosPath);
  } catch (const RuntimeError&) {
    return;  // no directory, so no file to hold
  }
  // Reading is enough for the lock; a pipe under the name must not block.
  fd_ = ::open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd_ >= 0 && !TakeWriterLock(fd_)) refused_ = true;
}

HeldWriterLock::~HeldWriterLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace dos
