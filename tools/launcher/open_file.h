#pragma once
// A descriptor that closes itself, a read that is not cut short by a signal,
// and the end of a file: what the launcher's copy, its up-to-date check and
// its look at the trainer's stamp read with.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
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

// The last `length` bytes of a file of `size` bytes (all of a shorter
// one); nothing when it cannot be read.
inline std::optional<std::string> ReadTail(const std::string& path, off_t size, std::size_t length) {
  const Fd in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.fd < 0) return std::nullopt;
  const off_t start = size > static_cast<off_t>(length) ? size - static_cast<off_t>(length) : 0;
  std::string tail(static_cast<std::size_t>(size - start), '\0');
  const ssize_t got = ::pread(in.fd, tail.data(), tail.size(), start);
  if (got != static_cast<ssize_t>(tail.size())) return std::nullopt;
  return tail;
}

}  // namespace launcher
