/*
 * Only contention yields false: a signal retries the flock, and other errors count as success.
 */
#include "dos/file_lock.h"

#include <sys/file.h>

#include <cerrno>

namespace dos {

bool TakeWriterLock(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    return errno != EWOULDBLOCK && errno != EAGAIN;
  }
}

}  // namespace dos
