#include "tools/vokabel/data_file.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "vocab/vocabulary.h"

namespace vokabel {

namespace {

[[noreturn]] void Fail(const std::string& path, const char* what, int error) {
  throw FileFailure{path + ": " + what + " (" + std::strerror(error) + ")"};
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Holds off the signals a user sends to stop a program, for as long as it lives.
class InterruptHold {
 public:
  InterruptHold() {
    sigset_t held;
    sigemptyset(&held);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, s);
    sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  ~InterruptHold() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  InterruptHold(const InterruptHold&) = delete;
  InterruptHold& operator=(const InterruptHold&) = delete;

 private:
  sigset_t previous_;
};

mode_t NewFileMode(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    Fail(path, "kann nicht gelesen werden", errno);
  }
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      Fail(path, "kann nicht gelesen werden", error);
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return content;
}

void ReplaceFileAtomically(const std::string& path, const std::string& content) {
  const std::string directory = DirectoryOf(path);
  const std::size_t slash = path.rfind('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string temporary = directory + "/." + base + ".XXXXXX";
  const mode_t mode = NewFileMode(path);

  InterruptHold hold;
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) Fail(directory, "im Verzeichnis kann keine Datei angelegt werden", errno);
  const auto abandon = [&](const char* what, int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    Fail(path, what, error);
  };
  if (::fchmod(fd, mode) != 0) abandon("kann nicht geschrieben werden", errno);
  if (!WriteAll(fd, content)) abandon("kann nicht geschrieben werden", errno);
  if (::fsync(fd) != 0) abandon("kann nicht auf den Datenträger geschrieben werden", errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    Fail(path, "kann nicht geschrieben werden", error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    Fail(path, "kann nicht ersetzt werden", error);
  }
  // The rename itself must reach the disk too, or a crash could bring back the old file.
  const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

std::string EncodeRecords(const std::vector<WordPair>& pairs) {
  std::string bytes;
  bytes.reserve(pairs.size() * vocab::RecordLength);
  for (const WordPair& pair : pairs) {
    std::string foreign = pair.ForeignWord.substr(0, vocab::ForeignWordWidth);
    std::string translation = pair.Translation.substr(0, vocab::TranslationWidth);
    foreign.resize(vocab::ForeignWordWidth, ' ');
    translation.resize(vocab::TranslationWidth, ' ');
    bytes += foreign;
    bytes += translation;
  }
  return bytes;
}

}  // namespace vokabel
