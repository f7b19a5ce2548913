#include "dos/file_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dos/open_files.h"
#include "dos/runtime_error.h"

namespace dos::detail {

void FilePrinter::print(std::string_view cp437Bytes) {
  // Opened per statement, so everything printed is in the file at once and a
  // printer file that comes back later is used again.
  const int fd = OpenHost(path_, O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY);
  if (fd < 0) {
    throw RuntimeError(err::DeviceUnavailable, "printer file " + path_ + ": " + std::strerror(errno));
  }
  const std::int64_t before = HostFileLength(fd);
  const int error = WriteAll(fd, cp437Bytes);
  if (error != 0) TruncateBack(fd, before);
  const int closed = ::close(fd);
  const int closeError = errno;
  if (error != 0) throw RuntimeError(err::DeviceIoError, "printer file " + path_ + ": " + std::strerror(error));
  if (closed != 0 && closeError != EINTR) {
    throw RuntimeError(err::DeviceIoError, "printer file " + path_ + ": " + std::strerror(closeError));
  }
}

}  // namespace dos::detail
