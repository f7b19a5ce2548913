/*
 * Creates the FIFO and fills received_ from a thread of its own. There is no lock: finish() joins
 * the thread before it copies received_, and that order is what makes the copy complete.
 */
#include "support/fifo_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace test {

FifoReader::FifoReader(std::string path, std::size_t bytesBeforeClosing) : path_(std::move(path)) {
  if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + path_);
  reader_ = std::thread([this, bytesBeforeClosing] {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    char buf[256];
    while (received_.size() < bytesBeforeClosing) {
      // Asks for no more than is still wanted: with a limit of 10 and 4 bytes received, the next
      // read takes at most 6.
      const ssize_t n = ::read(fd, buf, std::min(sizeof buf, bytesBeforeClosing - received_.size()));
      if (n <= 0) break;
      received_.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
  });
}

FifoReader::~FifoReader() { finish(); }

std::string FifoReader::finish() {
  // A second call, such as the destructor's after an explicit finish(), finds the thread already
  // joined and goes straight to the result.
  if (reader_.joinable()) {
    // A reader still waiting for its first writer gets one that writes nothing.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
    reader_.join();
  }
  return received_;
}

}  // namespace test
