#pragma once
// Book-keeping shared by the file classes of this layer: which descriptors
// are open (so that closing all files reaches every one of them) and the
// write fault that tests can inject.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dos::detail {

// `fd` is the address of the descriptor member of a file object; closing all
// files closes it and sets it to -1, so the object sees that it is closed.
void RegisterOpenFile(int* fd);
void UnregisterOpenFile(int* fd);
void MoveOpenFile(int* from, int* to);
// Closes the descriptor (if open), unregisters it and sets it to -1.
void CloseOpenFile(int* fd);

// The code of the injected fault when this write is the one that fails.
std::optional<int> TakeWriteFault();

// Opens a host path close-on-exec; a child never inherits our files.
int OpenHost(const std::string& hostPath, int flags, int mode = 0666);

// Writes all bytes at `offset` (or at the file position when it is negative).
// Returns 0, or the errno of the failure; a host that accepts no more bytes
// counts as a full disk.
int WriteAll(int fd, std::string_view bytes, std::int64_t offset = -1);

// Reads up to `count` bytes at `offset` (or at the file position when it is
// negative); fewer only at the end of the file. `name` is for the message of
// a failed read.
std::string ReadUpTo(int fd, std::size_t count, std::int64_t offset, const std::string& name);

// WriteAll for a pipe or FIFO: a reader that has gone away makes the write
// fail with EPIPE instead of ending the program by SIGPIPE.
int WriteAllWithoutSigpipe(int fd, std::string_view bytes);

// Puts a file back to `length` bytes after a failed write; best effort, since
// the write's own failure is what gets reported.
void TruncateBack(int fd, std::int64_t length);

std::int64_t HostFileLength(int fd);

}  // namespace dos::detail
