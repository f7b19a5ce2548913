// A help file on disk, read at any position. Kept apart from the reader so the
// reader itself needs nothing but memory (and can be fuzzed on its own).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "dos/drives.h"
#include "dos/runtime_error.h"
#include "tui/help_file.h"

namespace tui {

namespace {

class DiskHelpSource : public HelpSource {
 public:
  explicit DiskHelpSource(const std::string& hostPath) {
    fd_ = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) dos::ThrowErrno(errno, hostPath);
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
      const int error = errno;
      ::close(fd_);
      dos::ThrowErrno(error, hostPath);
    }
    if (!S_ISREG(info.st_mode)) {
      ::close(fd_);
      throw dos::RuntimeError(dos::err::FileNotFound, hostPath);
    }
    size_ = info.st_size;
  }
  ~DiskHelpSource() override { ::close(fd_); }
  DiskHelpSource(const DiskHelpSource&) = delete;
  DiskHelpSource& operator=(const DiskHelpSource&) = delete;

  std::int64_t size() const override { return size_; }

  std::string read(std::int64_t offset, std::size_t count) const override {
    if (offset < 0 || offset >= size_) return {};
    count =
        static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(count), size_ - offset));
    std::string bytes(count, '\0');
    std::size_t done = 0;
    while (done < count) {
      const ssize_t got = ::pread(fd_, bytes.data() + done, count - done, offset + static_cast<off_t>(done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;  // a file that shrank under us reads as shorter
      done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
  }

 private:
  int fd_ = -1;
  std::int64_t size_ = 0;
};

}  // namespace

std::unique_ptr<HelpSource> OpenHelpFileSource(std::string_view dosPath) {
  return std::make_unique<DiskHelpSource>(dos::HostPath(dosPath));
}

}  // namespace tui
