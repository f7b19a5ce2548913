/*
 * Reads lists and vocabulary files through POSIX calls and adds records to a vocabulary file under
 * a lock. The two readers open and close the file within one call, while AppendTarget keeps a
 * single descriptor from constructor to destructor, so measuring, reading and appending concern
 * the same file even if its name is changed meanwhile. Failures are thrown as FileFailure, except
 * that the readers return an empty result for a missing file.
 */
#include "tools/vokabel/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "dos/file_lock.h"
#include "dos/whole_append.h"
#include "vocab/vocabulary.h"

namespace vokabel {

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& what, int error) {
  throw FileFailure{path + ": " + what + " (" + std::strerror(error) + ")"};
}

// These errors mean that the file may not be written, as opposed to a write that went wrong;
// opening and appending both word their messages by this.
bool AccessRefused(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY;
}

// Holds off the signals a user sends to stop a program, for as long as it lives.
class InterruptHold {
 public:
  InterruptHold() {
    sigset_t held;
    sigemptyset(&held);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, s);
    // Blocked signals stay pending, so a Ctrl+C during an append takes effect when the old mask
    // returns. SIGKILL cannot be blocked; what it cuts off is left for the next AppendTarget to
    // undo.
    sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  // Restores the former mask instead of unblocking the four signals, so one that was blocked
  // before stays blocked.
  ~InterruptHold() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  InterruptHold(const InterruptHold&) = delete;
  InterruptHold& operator=(const InterruptHold&) = delete;

 private:
  sigset_t previous_;
};

// Reads from the descriptor's current position up to `limit` bytes or the end of the file. Whole
// blocks can overshoot: with a limit of 70000, two full blocks bring 131072 bytes, and the resize
// cuts them back to 70000.
std::string ReadAll(int fd, const std::string& path, std::int64_t limit) {
  std::string content;
  char buffer[65536];
  while (static_cast<std::int64_t>(content.size()) < limit) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(path, "kann nicht gelesen werden", errno);
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  if (static_cast<std::int64_t>(content.size()) > limit) content.resize(static_cast<std::size_t>(limit));
  return content;
}

// Closes the descriptor on every way out of a function.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

// Any failure of stat counts as missing, a symlink that leads nowhere included.
bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    Fail(path, "kann nicht gelesen werden", errno);
  }
  return ReadAll(file.fd, path, INT64_MAX);
}

std::optional<std::string> ReadVocabularyFile(const std::string& path) {
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    Fail(path, "kann nicht gelesen werden", errno);
  }
  // The start of an unfinished append becomes the limit for reading, so its bytes are left out
  // while the file itself stays untouched.
  const std::optional<std::int64_t> unfinished = dos::UnfinishedAppendStart(file.fd, vocab::RecordLength);
  return ReadAll(file.fd, path, unfinished ? *unfinished : INT64_MAX);
}

AppendTarget::AppendTarget(const std::string& path) : path_(path) {
  do {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    // Saved at once, because later calls may overwrite errno.
    const int error = errno;
    if (AccessRefused(error)) {
      Fail(path,
           "Dateizugriff verweigert; die Vokabeldatei darf nicht geschrieben werden und bleibt unverändert",
           error);
    }
    if (error == EISDIR) Fail(path, "ist ein Verzeichnis und keine Datei", error);
    Fail(path, "kann nicht zum Schreiben geöffnet werden", error);
  }
  // The destructor does not run for a constructor that throws, so the two checks from here on
  // close the descriptor themselves.
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw FileFailure{path + ": ist keine gewöhnliche Datei; eine Vokabeldatei muss eine sein"};
  }
  if (!dos::TakeWriterLock(fd_)) {
    ::close(fd_);
    fd_ = -1;
    throw FileFailure{path +
                      " wird von einem anderen Lexikant benutzt und bleibt unverändert; "
                      "beenden Sie Lexikant und versuchen Sie es noch einmal"};
  }
  // Only under the lock: without it, an unfinished append might belong to a writer that is still
  // at work.
  dos::UndoUnfinishedAppend(fd_, vocab::RecordLength);
}

AppendTarget::~AppendTarget() {
  if (fd_ >= 0) ::close(fd_);
}

std::int64_t AppendTarget::length() const {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) Fail(path_, "kann nicht gelesen werden", errno);
  return static_cast<std::int64_t>(info.st_size);
}

// pread leaves the file position alone and may deliver less than asked for, hence the loop. If the
// file ends early, the string is cut to what was read.
std::string AppendTarget::records() const {
  std::string content(static_cast<std::size_t>(length()), '\0');
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::pread(fd_, content.data() + done, content.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(path_, "kann nicht gelesen werden", errno);
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  content.resize(done);
  return content;
}

void AppendTarget::append(std::string_view records) {
  // Declared first, so the signals stay blocked until the function is left, by an exception too.
  InterruptHold hold;
  const int error = dos::AppendWhole(fd_, records, vocab::RecordLength);
  if (error == 0) return;
  if (AccessRefused(error))
    Fail(path_, "Dateizugriff verweigert; die Vokabeldatei bleibt unverändert", error);
  Fail(path_, "kann nicht geschrieben werden; die Vokabeldatei bleibt unverändert", error);
}

// Records have no separators and their fields are found by position alone, so each field is cut or
// blank-padded to exactly its width: one that is 3 characters short gets 3 blanks. The two widths
// must add up to RecordLength, the unit in which Import checks the file.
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
