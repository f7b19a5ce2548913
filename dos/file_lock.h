#pragma once
// One writer per file: an exclusive advisory lock on an open descriptor. It
// belongs to the open file itself, so every name of the file (a symlink, a
// hard link, another path) meets the same lock, and it goes with the last
// descriptor of that open, also when the holder is killed.
#include <string_view>

namespace dos {

// Takes the lock without waiting. False only when another open of the file
// holds it; a file system that keeps no locks lets the caller go on as if
// it held one.
bool TakeWriterLock(int fd);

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

 private:
  int fd_ = -1;
  bool refused_ = false;
};

}  // namespace dos
