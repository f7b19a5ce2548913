#pragma once
// One writer per file: an exclusive advisory lock on an open descriptor. It
// belongs to the open file itself, so every name of the file (a symlink, a
// hard link, another path) meets the same lock, and it goes with the last
// descriptor of that open, also when the holder is killed.
namespace dos {

// Takes the lock without waiting. False only when another open of the file
// holds it; a file system that keeps no locks lets the caller go on as if
// it held one.
bool TakeWriterLock(int fd);

}  // namespace dos
