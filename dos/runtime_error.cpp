#include "dos/runtime_error.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace dos {

namespace {

// The host's errno values as the numbered codes the programs' handlers test.
// Only this table decides the translation, so every service reports a given
// host failure the same way.
struct ErrnoCode {
  int errnoValue;
  int code;
};

constexpr ErrnoCode ErrnoTable[] = {
    {ENOENT, err::FileNotFound},
    {ENOTDIR, err::PathNotFound},
    {ELOOP, err::PathNotFound},
    {EACCES, err::PermissionDenied},
    {EPERM, err::PermissionDenied},
    {EROFS, err::PermissionDenied},
    {ETXTBSY, err::PermissionDenied},
    {ENOSPC, err::DiskFull},
    {EDQUOT, err::DiskFull},
    {EFBIG, err::DiskFull},
    {EIO, err::DiskMediaError},
    {EPIPE, err::DeviceIoError},
    {ENXIO, err::DeviceUnavailable},
    {ENODEV, err::DeviceUnavailable},
    {ENOMEDIUM, err::DiskNotReady},
    {EBUSY, err::DiskNotReady},
    {ESTALE, err::DiskNotReady},
    {ENOTCONN, err::DiskNotReady},
    {EHOSTDOWN, err::DiskNotReady},
    {ETIMEDOUT, err::DeviceTimeout},
    {ENAMETOOLONG, err::BadFileName},
    {EINVAL, err::BadFileName},
    {EILSEQ, err::BadFileName},
    {EBADF, err::BadFileName},
    {EMFILE, err::TooManyFiles},
    {ENFILE, err::TooManyFiles},
    {ENOMEM, err::OutOfMemory},
    {EEXIST, err::PathFileAccessError},
    {ENOTEMPTY, err::PathFileAccessError},
    {EISDIR, err::PathFileAccessError},
    {EXDEV, err::PathFileAccessError},
};

std::string Describe(int code, const std::string& detail) {
  std::string text = "runtime error " + std::to_string(code);
  if (!detail.empty()) text += ": " + detail;
  return text;
}

}  // namespace

RuntimeError::RuntimeError(int code, const std::string& detail)
    : std::runtime_error(Describe(code, detail)), code_(code) {}

int CodeFromErrno(int errnoValue) {
  for (const ErrnoCode& entry : ErrnoTable) {
    if (entry.errnoValue == errnoValue) return entry.code;
  }
  // Whatever else the host reports is a file access the programs cannot
  // classify further; it must not look like a printer or memory failure.
  return err::PathFileAccessError;
}

void ThrowErrno(int errnoValue, std::string_view what) {
  std::string detail(what);
  detail += ": ";
  detail += std::strerror(errnoValue);
  throw RuntimeError(CodeFromErrno(errnoValue), detail);
}

}  // namespace dos
