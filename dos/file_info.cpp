#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/runtime_error.h"

namespace dos {

namespace {

struct stat StatFile(std::string_view dosPath) {
  const std::string host = HostPath(dosPath);
  struct stat info {};
  if (::stat(host.c_str(), &info) != 0) ThrowErrno(errno, "stat " + FullDosPath(dosPath) + " (" + host + ")");
  if (S_ISDIR(info.st_mode)) {
    throw RuntimeError(err::PathFileAccessError, FullDosPath(dosPath) + " is a directory");
  }
  return info;
}

}  // namespace

bool FileExists(std::string_view dosPath) {
  try {
    StatFile(dosPath);
    return true;
  } catch (const RuntimeError&) {
    return false;
  }
}

bool IsDirectory(std::string_view dosPath) {
  struct stat info {};
  return ::stat(HostPath(dosPath).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::int64_t FileLength(std::string_view dosPath) {
  return static_cast<std::int64_t>(StatFile(dosPath).st_size);
}

void DeleteFile(std::string_view dosPath) {
  const std::string host = HostPath(dosPath);
  if (::unlink(host.c_str()) != 0) ThrowErrno(errno, "delete " + FullDosPath(dosPath) + " (" + host + ")");
}

std::time_t GetFileTime(std::string_view dosPath) { return StatFile(dosPath).st_mtim.tv_sec; }

void SetFileTime(std::string_view dosPath, std::time_t when) {
  const std::string host = HostPath(dosPath);
  // DOS keeps one time stamp; the host's access time is not ours to change.
  const timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
  // A link that took the file's place since it was written gets the stamp
  // itself; the file it points to, wherever that is, keeps its own.
  if (::utimensat(AT_FDCWD, host.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
    ThrowErrno(errno, "set time of " + FullDosPath(dosPath) + " (" + host + ")");
  }
}

bool SameFile(std::string_view first, std::string_view second) {
  struct stat a {
  }, b{};
  if (::stat(HostPath(first).c_str(), &a) != 0 || ::stat(HostPath(second).c_str(), &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace dos
