#pragma once
// DOS file services over host files. All names are DOS paths (see drives.h).
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// A random-access file of fixed-length records, numbered from 1.
class RecordFile {
 public:
  enum class Access { ReadWrite, WriteOnly, ReadOnly };

  RecordFile() = default;
  ~RecordFile();
  RecordFile(RecordFile&&) noexcept;
  RecordFile& operator=(RecordFile&&) noexcept;

  // Opens for reading and writing, creating a missing file; when write access
  // is refused falls back to write-only, then read-only.
  static RecordFile Open(std::string_view dosPath, int recordLength);

  // Record n (n >= 1, else RuntimeError 63); bytes beyond the end read as NUL.
  std::string read(long n) const;
  // Records first to first + count - 1 with one read: count * recordLength
  // bytes, beyond the end NUL as with read. For passes over many records.
  std::string readRecords(long first, long count) const;
  // Writes exactly recordLength bytes at record n (data is padded with NUL or
  // cut). A failed write leaves the file as it was; a record added at the end
  // is there whole or not at all, even when the program is killed.
  void write(long n, std::string_view data);
  std::int64_t length() const;
  // The one-writer lock on the open file (see file_lock.h); false when
  // another program holds it.
  bool takeWriterLock();
  // The readers' lock on the open file: false when a writer holds it.
  bool takeReaderLock();
  // Cuts back an append that a killed writer left unfinished; only with the
  // lock held and write access granted. True when it cut.
  bool undoUnfinishedAppend();
  Access access() const { return access_; }
  // False for a pipe, a device or anything else that holds no records at
  // fixed places (found on the open file, so a rename meanwhile does not fool it).
  bool isPlainFile() const;
  bool isOpen() const { return fd_ >= 0; }
  void close();

 private:
  int fd_ = -1;
  int recordLength_ = 0;
  Access access_ = Access::ReadWrite;
  std::string name_;  // the DOS path, for error details
};

// Sequential text: lines end in CR LF or LF; the ends are not delivered.
class TextReader {
 public:
  explicit TextReader(std::string_view dosPath);  // RuntimeError 53 when missing
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  bool readLine(std::string& line);  // false at end of file
 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Creates or replaces a file and writes text or bytes to it. What stands
// under the name and is no plain file of its own (a symbolic link, a pipe, a
// device, a file with further hard links) is replaced, never written through.
class FileWriter {
 public:
  explicit FileWriter(std::string_view dosPath);
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;
  void write(std::string_view bytes);
  void writeLine(std::string_view text) { write(std::string(text) + "\r\n"); }
  void close();

 private:
  int fd_ = -1;
  std::string name_;
};

// Sequential bytes, for copying in chunks.
class ByteReader {
 public:
  explicit ByteReader(std::string_view dosPath);
  ~ByteReader();
  ByteReader(const ByteReader&) = delete;
  ByteReader& operator=(const ByteReader&) = delete;
  // Up to `count` bytes; fewer only at the end.
  std::string read(std::size_t count);
  std::int64_t length() const;

 private:
  int fd_ = -1;
  std::string name_;
};

bool FileExists(std::string_view dosPath);
bool IsDirectory(std::string_view dosPath);
std::int64_t FileLength(std::string_view dosPath);
void DeleteFile(std::string_view dosPath);
// Modification date and time, to the second.
std::time_t GetFileTime(std::string_view dosPath);
// Sets the time of the name itself: a symbolic link is not followed.
void SetFileTime(std::string_view dosPath, std::time_t when);
// True when both paths reach one file or directory on the host (the same
// device and inode, links followed); false when either is missing.
// RuntimeError as for HostPath when a path cannot be resolved.
bool SameFile(std::string_view first, std::string_view second);
// Closes every file opened through this layer (record files included).
void CloseAllFiles();

// Fault injection for tests: the n-th write from now (1 = the next) through
// this layer fails with `code`; 0 clears.
void FailWriteAfter(int n, int code);

}  // namespace dos
