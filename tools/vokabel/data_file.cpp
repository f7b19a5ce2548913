#include "tools/vokabel/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "dos/file_lock.h"
#include "dos/whole_append.h"
#include "vocab/vocabulary.h"

namespace vokabel {

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& what, int error) {
  throw FileFailure{path + ": " + what + " (" + SystemCause(error) + ")"};
}

// The program that holds the lock on the open file `fd`, as the kernel's
// lock table tells it: "vokabel, Prozess 1234"; empty when it does not.
std::string LockHolder(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return {};
  std::FILE* locks = std::fopen("/proc/locks", "re");
  if (!locks) return {};
  char line[256];
  std::string holder;
  while (holder.empty() && std::fgets(line, sizeof line, locks)) {
    long pid = 0;
    unsigned major = 0, minor = 0;
    unsigned long inode = 0;
    if (std::sscanf(line, "%*d: FLOCK %*s WRITE %ld %x:%x:%lu", &pid, &major, &minor, &inode) != 4) continue;
    if (inode != info.st_ino || makedev(major, minor) != info.st_dev || pid == ::getpid()) continue;
    std::FILE* comm = std::fopen(("/proc/" + std::to_string(pid) + "/comm").c_str(), "re");
    if (!comm) continue;
    char name[64] = {};
    if (std::fgets(name, sizeof name, comm)) {
      holder = name;
      if (!holder.empty() && holder.back() == '\n') holder.pop_back();
      holder += ", Prozess " + std::to_string(pid);
    }
    std::fclose(comm);
  }
  std::fclose(locks);
  return holder;
}

// The German refusal for a file another program holds: a trainer is named
// as such, anything else by its name when the system tells it.
std::string InUseMessage(const std::string& path, int fd) {
  const std::string holder = LockHolder(fd);
  std::string lower;
  for (const char c : holder) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.starts_with("lexikant"))
    return path +
           " wird von einem anderen Lexikant benutzt und bleibt unverändert; "
           "beenden Sie Lexikant und versuchen Sie es noch einmal";
  return path + " wird von einem anderen Programm" + (holder.empty() ? "" : " (" + holder + ")") +
         " benutzt und bleibt unverändert; versuchen Sie es noch einmal, wenn es fertig ist";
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

std::string SystemCause(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return "kein Platz mehr auf dem Datenträger";
    case EFBIG: return "die Datei würde zu groß";
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case EROFS: return "das Dateisystem ist schreibgeschützt";
    case ENOENT: return "nicht gefunden";
    default: return std::strerror(error);
  }
}

// Any failure of stat counts as missing, a symlink that leads nowhere included.
bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::optional<std::string> ReadListFile(const std::string& path, std::int64_t limit) {
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    Fail(path, "kann nicht gelesen werden", errno);
  }
  // One byte past the limit tells a file that is too long from one that is
  // exactly as long, whatever the file is (a device or a pipe has no size).
  std::string content = ReadAll(file.fd, path, limit + 1);
  if (static_cast<std::int64_t>(content.size()) > limit) {
    throw FileFailure{path + ": die Liste ist länger als " +
                      std::to_string(limit / (std::int64_t{1024} * 1024)) +
                      " MB; so lang ist keine Wortliste für eine Vokabeldatei, sie wird nicht gelesen"};
  }
  return content;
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
  // Whether this run makes the file decides what a failure leaves behind.
  // O_EXCL does not follow a symlink, so a link to a missing file is made by
  // the last open.
  for (const int flags : {O_CREAT | O_EXCL, 0, O_CREAT}) {
    do {
      fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC | flags, 0666);
    } while (fd_ < 0 && errno == EINTR);
    created_ = fd_ >= 0 && (flags & O_CREAT) != 0;
    if (fd_ >= 0 || (errno != EEXIST && errno != ENOENT)) break;
  }
  if (fd_ < 0) {
    const int error = errno;
    if (AccessRefused(error)) {
      Fail(path,
           "Dateizugriff verweigert; die Vokabeldatei darf nicht geschrieben werden und bleibt unverändert",
           error);
    }
    if (error == EISDIR) Fail(path, "ist ein Verzeichnis und keine Datei", error);
    Fail(path, "kann nicht zum Schreiben geöffnet werden", error);
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw FileFailure{path + ": ist keine gewöhnliche Datei; eine Vokabeldatei muss eine sein"};
  }
  if (!dos::TakeWriterLock(fd_)) {
    const std::string message = InUseMessage(path, fd_);
    ::close(fd_);
    fd_ = -1;
    throw FileFailure{message};
  }
  dos::UndoUnfinishedAppend(fd_, vocab::RecordLength);
}

AppendTarget::~AppendTarget() {
  if (fd_ >= 0) ::close(fd_);
}

bool AppendTarget::removeIfCreated() {
  if (!created_ || length() != 0) return false;
  // The name the file has now, through every symlink; removed only while it
  // still is this file.
  char real[4096];
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd_)).c_str(), real, sizeof real - 1);
  if (n <= 0) return false;
  real[n] = '\0';
  struct stat named {
  }, open{};
  if (::stat(real, &named) != 0 || ::fstat(fd_, &open) != 0) return false;
  if (named.st_ino != open.st_ino || named.st_dev != open.st_dev) return false;
  created_ = false;
  return ::unlink(real) == 0;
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
  InterruptHold hold;
  const int error = dos::AppendWhole(fd_, records, vocab::RecordLength);
  if (error == 0) return;
  if (AccessRefused(error)) Fail(path_, "Dateizugriff verweigert", error);
  Fail(path_, "kann nicht geschrieben werden", error);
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
