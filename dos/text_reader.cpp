/*
 * Reads a host file in chunks and hands out one line at a time, without its LF or a CR right
 * before it. `readLine` searches the buffer from `pos` and calls `fill` only when no LF is left
 * there.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/open_files.h"
#include "dos/runtime_error.h"

namespace dos {

namespace {
constexpr std::size_t TextChunkSize = 4096;
}

struct TextReader::Impl {
  int fd = -1;
  std::string name;
  std::string buffer;
  std::size_t pos = 0;
  bool atEnd = false;

  // False when the file has nothing more.
  bool fill() {
    // Closing all files sets `fd` to -1; lines already buffered still come out, then the reader
    // reports the end.
    if (atEnd || fd < 0) return false;
    // Dropping what was consumed limits the buffer to the unfinished line plus one new chunk.
    buffer.erase(0, pos);
    pos = 0;
    char chunk[TextChunkSize];
    ssize_t n;
    do {
      n = ::read(fd, chunk, sizeof chunk);
    } while (n < 0 && errno == EINTR);
    if (n < 0) ThrowErrno(errno, "read " + name);
    if (n == 0) {
      atEnd = true;
      return false;
    }
    buffer.append(chunk, static_cast<std::size_t>(n));
    return true;
  }
};

TextReader::TextReader(std::string_view dosPath) : impl_(std::make_unique<Impl>()) {
  const std::string host = HostPath(dosPath);
  impl_->name = FullDosPath(dosPath);
  impl_->fd = detail::OpenHost(host, O_RDONLY);
  if (impl_->fd < 0) ThrowErrno(errno, "open " + impl_->name + " (" + host + ")");
  detail::RegisterOpenFile(&impl_->fd);
}

TextReader::~TextReader() { detail::CloseOpenFile(&impl_->fd); }

bool TextReader::readLine(std::string& line) {
  Impl& in = *impl_;
  std::size_t end;
  while ((end = in.buffer.find('\n', in.pos)) == std::string::npos) {
    if (!in.fill()) {
      // A last line without its end still counts; an empty rest is the end.
      if (in.pos >= in.buffer.size()) return false;
      // For "a\r\nb" the calls give "a", then "b" from here, then false.
      line = in.buffer.substr(in.pos);
      in.pos = in.buffer.size();
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
  }
  line = in.buffer.substr(in.pos, end - in.pos);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  in.pos = end + 1;
  return true;
}

}  // namespace dos
