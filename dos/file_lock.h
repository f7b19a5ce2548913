#pragma once
// One writer or many readers per file: an advisory lock on an open
// descriptor, exclusive for the writer and shared among readers. It
// belongs to the open file itself, so every name of the file (a symlink, a
// hard link, another path) meets the same lock, and it goes with the last
// descriptor of that open, also when the holder is killed.
#include <string>
#include <string_view>

namespace dos {

// Takes the lock without waiting. False only when another open of the file
// holds it; a file system that keeps no locks lets the caller go on as if
// it held one.
bool TakeWriterLock(int fd);
// The lock of one of many readers: any number hold it at once, and it keeps
// out a writer as a writer keeps it out. False only when a writer holds the
// file.
bool TakeReaderLock(int fd);

// The same lock on a file that is about to be replaced or deleted (a DOS
// path), held for as long as the object lives, so that no trainer starts on
// the file meanwhile. A missing file holds nothing and refuses nothing.
class HeldWriterLock {
 public:
  explicit HeldWriterLock(std::string_view dosPath);
  ~HeldWriterLock();
  HeldWriterLock(const HeldWriterLock&) = delete;
  HeldWriterLock& operator=(const HeldWriterLock&) = delete;
  // True when another program holds the file: nothing may be written to it.
  bool refused() const { return refused_; }
  // For a refused lock: the process holding it (0 when the host does not
  // tell) and the name of its program ("LEXIKANT.EXE"; empty when unknown).
  int holder() const;
  static std::string ProgramOf(int pid);

 private:
  int fd_ = -1;
  bool refused_ = false;
};

}  // namespace dos
