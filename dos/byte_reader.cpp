/*
 * Turns a DOS path into a read-only host descriptor and reads from it, with read and length
 * throwing BadFileName once the descriptor is negative.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/open_files.h"
#include "dos/runtime_error.h"

namespace dos {

ByteReader::ByteReader(std::string_view dosPath) {
  const std::string host = HostPath(dosPath);
  name_ = FullDosPath(dosPath);
  fd_ = detail::OpenHost(host, O_RDONLY);
  if (fd_ < 0) ThrowErrno(errno, "open " + name_ + " (" + host + ")");
  // The address of fd_ is registered, and the destructor passes the same one to CloseOpenFile, so
  // the object must not move in between.
  detail::RegisterOpenFile(&fd_);
}

ByteReader::~ByteReader() { detail::CloseOpenFile(&fd_); }

std::string ByteReader::read(std::size_t count) {
  if (fd_ < 0) throw RuntimeError(err::BadFileName, "read from a closed file " + name_);
  return detail::ReadUpTo(fd_, count, -1, name_);
}

std::int64_t ByteReader::length() const {
  if (fd_ < 0) throw RuntimeError(err::BadFileName, "length of a closed file " + name_);
  return detail::HostFileLength(fd_);
}

}  // namespace dos
