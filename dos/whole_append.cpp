#include "dos/whole_append.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "dos/open_files.h"

namespace dos {

namespace {

constexpr std::string_view MarkTag = "LXAPPEND";
constexpr int LengthDigits = AppendMarkLength - static_cast<int>(MarkTag.size());
constexpr const char* HexDigits = "0123456789ABCDEF";

std::string MarkFor(std::int64_t oldLength) {
  std::string mark(MarkTag);
  for (int shift = 4 * (LengthDigits - 1); shift >= 0; shift -= 4) {
    mark += HexDigits[(static_cast<std::uint64_t>(oldLength) >> shift) & 0xF];
  }
  return mark;
}

std::optional<std::int64_t> LengthInMark(std::string_view mark) {
  if (mark.size() != static_cast<std::size_t>(AppendMarkLength) ||
      mark.substr(0, MarkTag.size()) != MarkTag) {
    return std::nullopt;
  }
  std::uint64_t length = 0;
  for (char c : mark.substr(MarkTag.size())) {
    const std::string_view digits(HexDigits);
    const std::size_t digit = digits.find(c);
    if (digit == std::string_view::npos) return std::nullopt;
    length = length * 16 + digit;
  }
  if (length > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
  return static_cast<std::int64_t>(length);
}

// Where the mark goes: right behind the new records when it fits in the rest
// of that page, else at the start of the next page (the bytes between stay a
// hole of NUL), so that writing it is never split.
std::int64_t MarkOffset(std::int64_t newLength) {
  const long page = ::sysconf(_SC_PAGESIZE);
  const std::int64_t pageSize = page > 0 ? page : 4096;
  const std::int64_t inPage = newLength % pageSize;
  if (inPage + AppendMarkLength <= pageSize) return newLength;
  return newLength - inPage + pageSize;
}

int SyncFile(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }

int CutTo(int fd, std::int64_t length) {
  while (::ftruncate(fd, static_cast<off_t>(length)) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

int AppendWhole(int fd, std::string_view records, int recordLength) {
  if (recordLength <= 2 * AppendMarkLength || records.size() % static_cast<std::size_t>(recordLength) != 0) {
    return EINVAL;
  }
  if (records.empty()) return 0;
  const std::int64_t oldLength = detail::HostFileLength(fd);
  if (oldLength < 0) return errno;
  const std::int64_t newLength = oldLength + static_cast<std::int64_t>(records.size());
  const auto fail = [&](int error) {
    CutTo(fd, oldLength);
    return error;
  };
  // The mark must be on the disk before any record is, or a crash could leave
  // records that nothing says are unfinished.
  const std::string mark = MarkFor(oldLength);
  const ssize_t written = ::pwrite(fd, mark.data(), mark.size(), static_cast<off_t>(MarkOffset(newLength)));
  if (written != static_cast<ssize_t>(mark.size())) return fail(written < 0 ? errno : ENOSPC);
  if (const int error = SyncFile(fd)) return fail(error);
  if (const int error = detail::WriteAll(fd, records, oldLength)) return fail(error);
  if (const int error = SyncFile(fd)) return fail(error);
  // The one step that finishes the append: the mark goes, the records stay.
  if (const int error = CutTo(fd, newLength)) return fail(error);
  // The records are complete whatever this sync says; failing now would make
  // the caller believe they were not added.
  SyncFile(fd);
  return 0;
}

std::optional<std::int64_t> UnfinishedAppendStart(int fd, int recordLength) {
  const std::int64_t length = detail::HostFileLength(fd);
  if (recordLength <= 0 || length < AppendMarkLength || length % recordLength == 0) return std::nullopt;
  std::string tail(static_cast<std::size_t>(AppendMarkLength), '\0');
  const ssize_t n = ::pread(fd, tail.data(), tail.size(), static_cast<off_t>(length - AppendMarkLength));
  if (n != AppendMarkLength) return std::nullopt;
  const std::optional<std::int64_t> start = LengthInMark(tail);
  if (!start || *start > length - AppendMarkLength) return std::nullopt;
  return start;
}

bool UndoUnfinishedAppend(int fd, int recordLength) {
  const std::optional<std::int64_t> start = UnfinishedAppendStart(fd, recordLength);
  if (!start) return false;
  if (CutTo(fd, *start) != 0) return false;
  SyncFile(fd);
  return true;
}

}  // namespace dos
