#include "dos/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "dos/drives.h"
#include "dos/runtime_error.h"

namespace dos {

namespace {

bool TakeLock(int fd, int kind) {
  for (;;) {
    if (::flock(fd, kind | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    return errno != EWOULDBLOCK && errno != EAGAIN;
  }
}

}  // namespace

bool TakeWriterLock(int fd) { return TakeLock(fd, LOCK_EX); }

bool TakeReaderLock(int fd) { return TakeLock(fd, LOCK_SH); }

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

// The host lists every lock in /proc/locks, one a line:
// "1: FLOCK  ADVISORY  WRITE 4242 fd:01:1310851 0 EOF" (device in hex).
int HeldWriterLock::holder() const {
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return 0;
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, kind, mode, access, device;
    long pid = 0;
    if (!(fields >> number >> kind) || kind == "->" || !(fields >> mode >> access >> pid >> device)) continue;
    unsigned major = 0, minor = 0;
    unsigned long inode = 0;
    if (kind != "FLOCK" || std::sscanf(device.c_str(), "%x:%x:%lu", &major, &minor, &inode) != 3) continue;
    if (major == ::major(info.st_dev) && minor == ::minor(info.st_dev) && inode == info.st_ino &&
        pid != ::getpid()) {
      return static_cast<int>(pid);
    }
  }
  return 0;
}

// The short name the host keeps of every process, readable for anyone's.
std::string HeldWriterLock::ProgramOf(int pid) {
  if (pid <= 0) return {};
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

HeldWriterLock::~HeldWriterLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace dos
