#include "learning/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "learning/calendar.h"
#include "learning/record_format.h"

namespace learning {
namespace {

std::string Join(const std::string& directory, const char* name) { return directory + "/" + name; }

bool ReadWhole(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  bytes = text.str();
  return true;
}

// mkdir -p with the permissions of a private state directory.
bool MakeDirectories(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A name beside the record that no earlier set-aside has taken.
std::string SetAsideName(const std::string& directory, std::int32_t today) {
  const std::string base = std::string(RecordFileName) + ".defekt-" + IsoDate(today);
  std::string name = base;
  for (int n = 2; ::access(Join(directory, name.c_str()).c_str(), F_OK) == 0; ++n) {
    name = base + "-" + std::to_string(n);
  }
  return name;
}

}  // namespace

std::string RecordDirectory(const std::string& collection) {
  std::string base;
  const char* state = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  // A relative XDG path is to be ignored, as the base directory rules say.
  if (state && state[0] == '/') {
    base = state;
  } else if (home && home[0] == '/') {
    base = std::string(home) + "/.local/state";
  } else {
    return {};
  }
  base += "/lexikant";
  return collection.empty() ? base : base + "/sammlungen/" + collection;
}

std::optional<LearningRecord> ReadRecordFile(const std::string& directory, std::string* why) {
  std::string bytes;
  if (!ReadWhole(Join(directory, RecordFileName), bytes)) {
    if (why) why->clear();
    return std::nullopt;
  }
  return DecodeRecord(bytes, why);
}

std::vector<LogEntry> ReadLogFile(const std::string& directory) {
  std::string text;
  if (!ReadWhole(Join(directory, LogFileName), text)) return {};
  return ParseLog(text);
}

RecordStore::~RecordStore() { close(); }

void RecordStore::close() {
  if (lock_ >= 0) ::close(lock_);
  lock_ = -1;
  record_ = {};
  notice_.clear();
}

bool RecordStore::open(const std::string& directory, std::int32_t today, std::string* error) {
  close();
  heldByAnother_ = false;
  directory_ = directory;
  if (!MakeDirectories(directory)) {
    *error = "Das Verzeichnis " + directory + " für den Lernstand lässt sich nicht anlegen.";
    return false;
  }
  // The lock is on the directory, which a rename of the record leaves alone.
  lock_ = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock_ < 0 || ::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
    heldByAnother_ = lock_ >= 0 && errno == EWOULDBLOCK;
    *error = "Der Lernstand in " + directory + " wird von einem anderen Lexikant benutzt.";
    close();
    return false;
  }
  // A save killed before its rename leaves only its new file; the record
  // itself is the old one.
  ::unlink(Join(directory, NewRecordFileName).c_str());
  std::string why;
  std::string bytes;
  if (!ReadWhole(Join(directory, RecordFileName), bytes)) return rebuildMissing();
  if (std::optional<LearningRecord> read = DecodeRecord(bytes, &why)) {
    record_ = std::move(*read);
    return true;
  }
  const std::string aside = SetAsideName(directory, today);
  ::rename(Join(directory, RecordFileName).c_str(), Join(directory, aside.c_str()).c_str());
  record_ = RebuildRecord(ReadLogFile(directory), {});
  notice_ = "Der Lernstand war " + why + "; er liegt nun als " + aside + " beiseite und wird neu aufgebaut.";
  return true;
}

// No record but a log beside it: the record was lost (removed by hand, or a
// copy of the state directory without it), not a new learner, whose history
// the log still holds. The rebuilt record is written at once, so that this
// is said once.
bool RecordStore::rebuildMissing() {
  std::string text;
  if (!ReadWhole(Join(directory_, LogFileName), text)) return true;  // a new learner
  const std::vector<LogEntry> log = ParseLog(text);
  if (log.empty()) return true;
  record_ = RebuildRecord(log, {});
  notice_ = "Der Lernstand fehlte; er wird aus seinem Protokoll neu aufgebaut.";
  std::string ignored;  // a failure shows again at the first judgement
  save(&ignored);
  return true;
}

bool RecordStore::enter(const LogEntry& entry, const ScheduleSettings& settings, std::string* error) {
  const std::string line = FormatLogLine(entry);
  const int log =
      ::open(Join(directory_, LogFileName).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  // One write of the whole line: a crash leaves it whole or cut, and a cut
  // line without its line end is not read.
  const bool logged = log >= 0 && WriteAll(log, line) && ::fsync(log) == 0;
  if (log >= 0) ::close(log);
  EnterReview(record_, entry.Record, entry.Direction, entry.Checksum, entry.Day, entry.Rating, settings);
  if (!logged) {
    *error = "Das Protokoll des Lernstands in " + directory_ + " lässt sich nicht schreiben.";
    return false;
  }
  return save(error);
}

// The new record's bytes in a file of the directory that has no name yet,
// so that a kill while writing leaves nothing behind; the name is given only
// when the bytes are on the disk. Where the file system cannot do that, a
// named file is written instead (and removed at the next start when a kill
// leaves it).
int RecordStore::writeFresh(const std::string& bytes) const {
  const std::string fresh = Join(directory_, NewRecordFileName);
  int fd = ::open(directory_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0 ||
        ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, fresh.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      ::close(fd);
      fd = -1;
      ::unlink(fresh.c_str());
    } else {
      return fd;
    }
  }
  fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd >= 0 && (!WriteAll(fd, bytes) || ::fsync(fd) != 0)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool RecordStore::save(std::string* error) {
  const std::string fresh = Join(directory_, NewRecordFileName);
  const int fd = writeFresh(EncodeRecord(record_));
  // The rename puts the new record in place at once, and comes first, so
  // the named new file stands as briefly as can be; the directory's sync
  // makes the rename itself last.
  bool ok = fd >= 0 && ::rename(fresh.c_str(), Join(directory_, RecordFileName).c_str()) == 0;
  if (fd >= 0) ok = ::close(fd) == 0 && ok;
  if (ok) ::fsync(lock_);
  if (!ok) {
    ::unlink(fresh.c_str());
    *error = "Der Lernstand in " + directory_ + " lässt sich nicht speichern.";
  }
  return ok;
}

}  // namespace learning
