#pragma once
// A descriptor that closes itself, and a read that is not cut short by a
// signal: what the launcher's copy and its up-to-date check both read with.
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace launcher {

struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

// One read into the whole buffer; false on an error, `got` 0 at the end.
inline bool ReadChunk(int fd, std::vector<char>& buffer, ssize_t& got) {
  do {
    got = ::read(fd, buffer.data(), buffer.size());
  } while (got < 0 && errno == EINTR);
  return got >= 0;
}

}  // namespace launcher
