#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/open_files.h"
#include "dos/runtime_error.h"

namespace dos {

FileWriter::FileWriter(std::string_view dosPath) {
  const std::string host = HostPath(dosPath);
  name_ = FullDosPath(dosPath);
  fd_ = detail::OpenHost(host, O_WRONLY | O_CREAT | O_TRUNC);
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
