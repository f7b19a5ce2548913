#include "tools/launcher/user_installation.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "tools/launcher/open_file.h"
#include "tools/launcher/up_to_date.h"

namespace launcher {

namespace {

constexpr std::size_t ChunkBytes = std::size_t{64} * 1024;
// XDG asks for directories the user's data lives in to be private.
constexpr mode_t PrivateDirectoryMode = 0700;

bool Fail(std::string* error, const std::string& what, int code) {
  if (error) *error = what + ": " + GermanCause(code);
  errno = code;  // the caller may ask what it was
  return false;
}

// Like `mkdir -p`, every directory it creates private.
bool MakeDirectories(const std::string& path, std::string* error) {
  // The search starts at 1 to pass over the leading slash: "/a/b/c" makes "/a", "/a/b" and
  // "/a/b/c". Directories that already exist give EEXIST and keep their mode.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (!prefix.empty() && ::mkdir(prefix.c_str(), PrivateDirectoryMode) != 0 && errno != EEXIST) {
      return Fail(error, "Verzeichnis " + prefix + " kann nicht angelegt werden", errno);
    }
    if (slash == std::string::npos) break;
  }
  struct stat info {};
  // mkdir reports EEXIST for a plain file as well, so this check makes sure the final path is a
  // directory.
  if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return Fail(error, path + " ist kein Verzeichnis", ENOTDIR);
  }
  return true;
}

// write may take fewer bytes than offered, so the loop goes on with the rest: of 65536 bytes with
// 40000 taken, 25536 remain.
bool WriteAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t put = ::write(fd, data, length);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    length -= static_cast<std::size_t>(put);
  }
  return true;
}

// The name a copy is made under before it takes the target's place:
// ".NAME.neuPID" beside it.
constexpr const char* TemporaryInfix = ".neu";

std::string TemporaryName(const std::string& name, pid_t pid) {
  return "." + name + TemporaryInfix + std::to_string(pid);
}

// The process that made `entry`, when it is a copy in the making (see
// TemporaryName); 0 for any other name.
pid_t MakerOf(const std::string& entry) {
  if (entry.size() < 2 || entry[0] != '.') return 0;
  const std::size_t infix = entry.rfind(TemporaryInfix);
  if (infix == std::string::npos || infix < 2) return 0;
  const std::string digits = entry.substr(infix + std::string(TemporaryInfix).size());
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return static_cast<pid_t>(std::stol(digits));
}

// A start killed while it copied leaves its copy in the making behind, up to
// a whole program long. Whoever starts next takes away those whose maker is
// gone; one of a start still running stays.
void RemoveLeftovers(const std::string& directory) {
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(directory.c_str()), ::closedir);
  if (!listing) return;
  while (const dirent* entry = ::readdir(listing.get())) {
    const pid_t maker = MakerOf(entry->d_name);
    if (maker <= 0) continue;
    if (maker != ::getpid() && (::kill(maker, 0) == 0 || errno != ESRCH)) continue;
    ::unlinkat(::dirfd(listing.get()), entry->d_name, 0);
  }
}

// Puts the finished copy in the target's place. A vocabulary file is never
// replaced: when another start made one meanwhile, EEXIST and the copy goes.
bool Place(const std::string& temporary, const std::string& target, bool replace) {
  if (replace) return ::rename(temporary.c_str(), target.c_str()) == 0;
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system that cannot rename without replacing can still link.
  if (::link(temporary.c_str(), target.c_str()) != 0) return false;
  ::unlink(temporary.c_str());
  return true;
}

// Copies into a fresh file next to the target and puts it in the target's
// place in one step, so the old file stays whole until the new one is
// complete, and a file made from it is there whole or not at all.
bool CopyWithTime(const std::string& source, const struct stat& sourceInfo, const std::string& target,
                  std::string* error, bool replace = true) {
  const Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.fd < 0) return Fail(error, source + " kann nicht gelesen werden", errno);
  const std::size_t slash = target.rfind('/');
  const std::string temporary =
      target.substr(0, slash + 1) + TemporaryName(target.substr(slash + 1), ::getpid());
  const mode_t mode = (sourceInfo.st_mode & S_IXUSR) ? 0777 : 0666;  // the umask decides the rest
  ::unlink(temporary.c_str());
  Fd out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
  if (out.fd < 0) return Fail(error, temporary + " kann nicht angelegt werden", errno);

  auto abandon = [&](const std::string& what, int code) {
    ::unlink(temporary.c_str());
    return Fail(error, what, code);
  };
  std::vector<char> buffer(ChunkBytes);
  for (;;) {
    ssize_t got = 0;
    if (!ReadChunk(in.fd, buffer, got)) return abandon(source + " kann nicht gelesen werden", errno);
    if (got == 0) break;
    if (!WriteAll(out.fd, buffer.data(), static_cast<std::size_t>(got))) {
      return abandon(temporary + " kann nicht geschrieben werden", errno);
    }
  }
  const struct timespec times[2] = {{0, UTIME_NOW}, sourceInfo.st_mtim};
  if (::futimens(out.fd, times) != 0) return abandon(temporary + ": Datum und Uhrzeit nicht setzbar", errno);
  if (::fsync(out.fd) != 0) return abandon(temporary + " kann nicht geschrieben werden", errno);
  const int fd = out.fd;
  out.fd = -1;
  if (::close(fd) != 0) return abandon(temporary + " kann nicht geschrieben werden", errno);
  if (!Place(temporary, target, replace)) {
    return abandon(target + (replace ? " kann nicht ersetzt werden" : " kann nicht angelegt werden"), errno);
  }
  return true;
}

// A copy with the original's bytes and another time only gets the time, so
// the next start knows it as up to date without reading it.
bool UpToDateOrMadeSo(const std::string& source, const struct stat& info, const std::string& target,
                      Check check) {
  switch (CompareCopy(source, info, target, check)) {
    case CopyState::UpToDate: return true;
    case CopyState::OnlyTimeDiffers: {
      const struct timespec times[2] = {{0, UTIME_OMIT}, info.st_mtim};
      return ::utimensat(AT_FDCWD, target.c_str(), times, 0) == 0;
    }
    case CopyState::Differs: return false;
  }
  return false;
}

// The DOS programs find their files without regard to case, so a user's
// "vokabel.dat" is the vocabulary as much as "VOKABEL.DAT" is.
bool HasEntryLike(const std::string& directory, const char* name) {
  return collections::EntryLike(directory, name).has_value();
}

// An empty vocabulary is a valid one: the trainer starts on it and the
// editor appends the first pair.
// One made by another start meanwhile is as good.
bool MakeEmptyFile(const std::string& path, std::string* error) {
  const Fd out(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (out.fd < 0 && errno != EEXIST) return Fail(error, path + " kann nicht angelegt werden", errno);
  return true;
}

// A link to a shared list, made only where no vocabulary is; one another
// start made to the same list meanwhile is as good.
bool LinkSharedList(const std::string& list, const std::string& target, std::string* error, bool* existed) {
  if (::symlink(list.c_str(), target.c_str()) == 0) return true;
  if (errno != EEXIST) return Fail(error, target + " kann nicht angelegt werden", errno);
  if (SharedListOf(target) == list) return true;
  if (existed) *existed = true;
  return Fail(error, target + " gibt es schon", EEXIST);
}

// The vocabulary of a new installation, as `vocabulary` says, at `target`.
bool MakeVocabulary(const std::string& target, const NewVocabulary& vocabulary, std::string* error,
                    bool* existed) {
  using Kind = NewVocabulary::Kind;
  if (vocabulary.From == Kind::Empty) return MakeEmptyFile(target, error);
  if (vocabulary.From == Kind::SharedList) return LinkSharedList(vocabulary.File, target, error, existed);
  struct stat info {};
  if (::stat(vocabulary.File.c_str(), &info) != 0) return Fail(error, vocabulary.File + " fehlt", errno);
  if (!S_ISREG(info.st_mode)) return Fail(error, vocabulary.File + " ist keine Datei", EISDIR);
  if (CopyWithTime(vocabulary.File, info, target, error, false)) return true;
  if (errno == EEXIST && existed) *existed = true;
  return false;
}

}  // namespace

std::string SharedListOf(const std::string& vocabularyPath) {
  struct stat info {};
  if (::lstat(vocabularyPath.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return {};
  std::vector<char> target(static_cast<std::size_t>(PATH_MAX) + 1);
  const ssize_t n = ::readlink(vocabularyPath.c_str(), target.data(), target.size() - 1);
  return n > 0 ? std::string(target.data(), static_cast<std::size_t>(n)) : std::string();
}

std::string GermanCause(int code) {
  switch (code) {
    case ENOSPC:
    case EDQUOT: return "kein Platz mehr auf dem Datenträger";
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case EROFS: return "das Dateisystem ist schreibgeschützt";
    case ENOENT: return "nicht vorhanden";
    default: return std::strerror(code);
  }
}

bool RefreshUserInstallation(const std::string& diskDirectory, const std::string& userDirectory,
                             std::string* error, const NewVocabulary& vocabulary, bool* vocabularyExisted) {
  using Kind = NewVocabulary::Kind;
  std::vector<std::string> names;
  {
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(diskDirectory.c_str()), ::closedir);
    if (!listing) return Fail(error, "Die installierten Dateien in " + diskDirectory + " fehlen", errno);
    while (const dirent* entry = ::readdir(listing.get())) {
      if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    }
  }
  struct stat trainerInfo {};
  if (::stat((diskDirectory + "/" + TrainerFile).c_str(), &trainerInfo) != 0) {
    return Fail(error,
                "Die installierten Dateien in " + diskDirectory + " sind unvollständig (" + TrainerFile + ")",
                errno);
  }
  if (!MakeDirectories(userDirectory, error)) return false;
  // The build the copies were made from is still installed: the other files
  // are judged by size and time, else by their bytes.
  const std::string trainerCopy = userDirectory + "/" + TrainerFile;
  const bool sameBuild = CompareCopy(diskDirectory + "/" + TrainerFile, trainerInfo, trainerCopy,
                                     Check::ProgramStamp) == CopyState::UpToDate;
  RemoveLeftovers(userDirectory);

  for (const std::string& name : names) {
    const std::string source = diskDirectory + '/' + name;
    const std::string target = userDirectory + '/' + name;
    struct stat info {};
    if (::stat(source.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (name == VocabularyFile) {
      if (vocabulary.From != Kind::FromDisk || HasEntryLike(userDirectory, VocabularyFile)) continue;
    } else if (name == TrainerFile
                   ? sameBuild || UpToDateOrMadeSo(source, info, target, Check::ProgramStamp)
                   : UpToDateOrMadeSo(source, info, target, sameBuild ? Check::SizeAndTime : Check::Bytes)) {
      continue;
    }
    const bool words = name == VocabularyFile;
    if (!CopyWithTime(source, info, target, error, !words)) {
      // Two first starts at once: the other one's words are the same.
      if (words && errno == EEXIST) continue;
      return false;
    }
  }
  if (vocabulary.From == Kind::FromDisk || HasEntryLike(userDirectory, VocabularyFile)) return true;
  return MakeVocabulary(userDirectory + "/" + VocabularyFile, vocabulary, error, vocabularyExisted);
}

}  // namespace launcher
