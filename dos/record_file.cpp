/*
 * Gives numbered, fixed-length records on one host descriptor, counted from 1. Open settles which
 * access the host grants, and reads and writes check that mode before they touch the file. Reads
 * pad with NUL to full length, while write saves enough of the old state to undo a failure. The
 * address of the descriptor member is registered with the open-file list, so moving an object must
 * move its registration too.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "dos/drives.h"
#include "dos/file_lock.h"
#include "dos/files.h"
#include "dos/open_files.h"
#include "dos/runtime_error.h"
#include "dos/whole_append.h"

namespace dos {

namespace {

// Only these errors lead to another try with fewer rights; a missing directory, for example, fails
// at once.
bool AccessRefused(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY;
}

}  // namespace

RecordFile::~RecordFile() { close(); }

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      recordLength_(other.recordLength_),
      access_(other.access_),
      name_(std::move(other.name_)) {
  detail::MoveOpenFile(&other.fd_, &fd_);
}

// The old file is closed first, or its descriptor would be overwritten and leak; the self-check
// keeps an object from closing its own file.
RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    recordLength_ = other.recordLength_;
    access_ = other.access_;
    name_ = std::move(other.name_);
    detail::MoveOpenFile(&other.fd_, &fd_);
  }
  return *this;
}

RecordFile RecordFile::Open(std::string_view dosPath, int recordLength) {
  // Refused before the host is touched, so a bad length creates no file, and write can later
  // divide by it.
  if (recordLength <= 0)
    throw RuntimeError(err::BadRecordNumber, "record length " + std::to_string(recordLength));
  const std::string host = HostPath(dosPath);
  RecordFile file;
  file.recordLength_ = recordLength;
  file.name_ = FullDosPath(dosPath);
  file.fd_ = detail::OpenHost(host, O_RDWR | O_CREAT);
  // Kept because the narrower tries below overwrite errno; if they fail too, the first refusal is
  // reported.
  const int refused = errno;
  if (file.fd_ < 0 && AccessRefused(refused)) {
    // A file we may not change is still worth having: the granted mode then
    // decides which later access fails.
    file.fd_ = detail::OpenHost(host, O_WRONLY);
    file.access_ = Access::WriteOnly;
    if (file.fd_ < 0) {
      file.fd_ = detail::OpenHost(host, O_RDONLY);
      file.access_ = Access::ReadOnly;
    }
  }
  if (file.fd_ < 0) ThrowErrno(refused, "open " + file.name_ + " (" + host + ")");
  detail::RegisterOpenFile(&file.fd_);
  return file;
}

std::string RecordFile::read(long n) const {
  if (!isOpen()) throw RuntimeError(err::BadFileName, "read from a closed record file");
  if (n < 1) throw RuntimeError(err::BadRecordNumber, "record " + std::to_string(n) + " of " + name_);
  if (access_ == Access::WriteOnly)
    throw RuntimeError(err::PermissionDenied, name_ + " is open for writing only");
  const auto length = static_cast<std::size_t>(recordLength_);
  // With records of 100 bytes and a file of 250, record 3 starts at 200 and yields 50 bytes; the
  // resize adds 50 NULs.
  std::string record = detail::ReadUpTo(fd_, length, static_cast<std::int64_t>(n - 1) * recordLength_, name_);
  // What lies beyond the end of the file reads as NUL, so a short last
  // record and a record past the end need no special case in the callers.
  record.resize(length, '\0');
  return record;
}

std::string RecordFile::readRecords(long first, long count) const {
  if (!isOpen()) throw RuntimeError(err::BadFileName, "read from a closed record file");
  if (first < 1) throw RuntimeError(err::BadRecordNumber, "record " + std::to_string(first) + " of " + name_);
  if (access_ == Access::WriteOnly)
    throw RuntimeError(err::PermissionDenied, name_ + " is open for writing only");
  if (count <= 0) return {};
  const auto length = static_cast<std::size_t>(recordLength_) * static_cast<std::size_t>(count);
  std::string records =
      detail::ReadUpTo(fd_, length, static_cast<std::int64_t>(first - 1) * recordLength_, name_);
  records.resize(length, '\0');
  return records;
}

void RecordFile::write(long n, std::string_view data) {
  if (!isOpen()) throw RuntimeError(err::BadFileName, "write to a closed record file");
  if (n < 1) throw RuntimeError(err::BadRecordNumber, "record " + std::to_string(n) + " of " + name_);
  if (access_ == Access::ReadOnly)
    throw RuntimeError(err::PermissionDenied, name_ + " is open for reading only");
  const auto length = static_cast<std::size_t>(recordLength_);
  // Longer data is cut to the record length and shorter data filled with NUL, so neighbouring
  // records stay untouched.
  std::string record(data.substr(0, length));
  record.resize(length, '\0');
  const std::int64_t offset = static_cast<std::int64_t>(n - 1) * recordLength_;
  const std::int64_t oldLength = detail::HostFileLength(fd_);
  // What the record's place held, so that a failed write can put it back.
  std::string before;
  // A write-only file cannot be read back, so there a failed overwrite only gets its length
  // restored.
  if (access_ == Access::ReadWrite && offset < oldLength)
    before = detail::ReadUpTo(fd_, length, offset, name_);

  int error = 0;
  std::optional<int> injected = detail::TakeWriteFault();
  if (injected) {
    // A fault behaves like a disk that fills up halfway through the record.
    detail::WriteAll(fd_, std::string_view(record).substr(0, length / 2), offset);
    // Any nonzero value leads to the rollback below; the code thrown comes from the injected
    // fault.
    error = -1;
  } else if (offset == oldLength && oldLength % recordLength_ == 0) {
    // Reached only when the record starts exactly at the end of whole records: at length 300 with
    // records of 100, record 4 comes here, record 5 does not. AppendWhole cuts the file back
    // itself on failure, so the rollback below is skipped.
    error = AppendWhole(fd_, record, recordLength_);
    if (error == 0) return;
    ThrowErrno(error, "append record " + std::to_string(n) + " to " + name_);
  } else {
    error = detail::WriteAll(fd_, record, offset);
  }
  if (error == 0) return;
  // Old bytes go back first, then the cut removes any growth: for record 3 of a 250-byte file, 50
  // bytes are restored and the length returns to 250.
  if (!before.empty()) detail::WriteAll(fd_, before, offset);
  detail::TruncateBack(fd_, oldLength);
  if (injected) throw RuntimeError(*injected, "injected write fault on " + name_);
  ThrowErrno(error, "write record " + std::to_string(n) + " of " + name_);
}

std::int64_t RecordFile::length() const {
  if (!isOpen()) throw RuntimeError(err::BadFileName, "length of a closed record file");
  return detail::HostFileLength(fd_);
}

bool RecordFile::takeWriterLock() {
  if (!isOpen()) throw RuntimeError(err::BadFileName, "lock of a closed record file");
  return TakeWriterLock(fd_);
}

bool RecordFile::takeReaderLock() {
  if (!isOpen()) throw RuntimeError(err::BadFileName, "lock of a closed record file");
  return TakeReaderLock(fd_);
}

bool RecordFile::undoUnfinishedAppend() {
  // Undoing reads the mark at the file's end and truncates, so it needs both rights; otherwise the
  // answer is false, not an error.
  if (!isOpen() || access_ != Access::ReadWrite) return false;
  return UndoUnfinishedAppend(fd_, recordLength_);
}

bool RecordFile::isPlainFile() const {
  struct stat info {};
  return isOpen() && ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
}

// The descriptor becomes -1, so closing again, or destruction after a close, does nothing.
void RecordFile::close() { detail::CloseOpenFile(&fd_); }

}  // namespace dos
