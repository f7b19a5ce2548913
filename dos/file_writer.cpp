#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/open_files.h"
#include "dos/runtime_error.h"

namespace dos {

namespace {

bool SameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens the regular file with this one name for writing and empties it; -1
// with errno when it cannot, or when the name turned out to be something
// else by the time it was opened. Never blocks on a pipe.
int OpenOwnRegularFile(const std::string& host, const struct stat& seen) {
  const int fd = detail::OpenHost(host, O_WRONLY | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_nlink != 1 ||
      !SameInode(opened, seen)) {
    ::close(fd);
    errno = EAGAIN;
    return -1;
  }
  if (::fcntl(fd, F_SETFL, 0) != 0 || ::ftruncate(fd, 0) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// A DOS directory holds plain files only, and creating a file there makes a
// new one under that name. So a symbolic link, a pipe, a device or a file with
// further hard links under the name is taken away and a fresh file made: the
// other end of a link, wherever it lies, is never written.
int OpenFreshFile(const std::string& host) {
  constexpr int Tries = 3;  // the name may change between looking and opening
  for (int attempt = 0; attempt < Tries; ++attempt) {
    struct stat seen {};
    if (::lstat(host.c_str(), &seen) == 0) {
      if (S_ISDIR(seen.st_mode)) {
        errno = EISDIR;
        return -1;
      }
      if (S_ISREG(seen.st_mode) && seen.st_nlink == 1) {
        const int fd = OpenOwnRegularFile(host, seen);
        if (fd >= 0 || (errno != EAGAIN && errno != ELOOP && errno != ENXIO)) return fd;
        continue;
      }
      if (::unlink(host.c_str()) != 0 && errno != ENOENT) return -1;
    } else if (errno != ENOENT) {
      return -1;
    }
    const int fd = detail::OpenHost(host, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

FileWriter::FileWriter(std::string_view dosPath) {
  const std::string host = HostPath(dosPath);
  name_ = FullDosPath(dosPath);
  fd_ = OpenFreshFile(host);
  if (fd_ < 0) ThrowErrno(errno, "create " + name_ + " (" + host + ")");
  detail::RegisterOpenFile(&fd_);
}

FileWriter::~FileWriter() { detail::CloseOpenFile(&fd_); }

void FileWriter::write(std::string_view bytes) {
  if (fd_ < 0) throw RuntimeError(err::BadFileName, "write to a closed file " + name_);
  const std::int64_t before = detail::HostFileLength(fd_);
  int error;
  std::optional<int> injected = detail::TakeWriteFault();
  if (injected) {
    // Half the bytes arrive, as when the disk fills up during the write.
    detail::WriteAll(fd_, bytes.substr(0, bytes.size() / 2));
    error = -1;
  } else {
    error = detail::WriteAll(fd_, bytes);
  }
  if (error == 0) return;
  // The file ends where it ended before this write; a retry then starts clean.
  detail::TruncateBack(fd_, before);
  if (before >= 0) ::lseek(fd_, static_cast<off_t>(before), SEEK_SET);
  if (injected) throw RuntimeError(*injected, "injected write fault on " + name_);
  ThrowErrno(error, "write " + name_);
}

void FileWriter::close() {
  if (fd_ < 0) return;
  detail::UnregisterOpenFile(&fd_);
  const int result = ::close(fd_);
  const int error = errno;
  fd_ = -1;
  // Some file systems report a failed write only when the file is closed.
  if (result != 0 && error != EINTR) ThrowErrno(error, "close " + name_);
}

}  // namespace dos
