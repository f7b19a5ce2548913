#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/dos_names.h"
#include "dos/dos_path.h"
#include "dos/drive_state.h"
#include "dos/drives.h"
#include "dos/runtime_error.h"

namespace dos {

void ChangeDirectory(std::string_view dosPath) {
  const detail::DosPath path = detail::ParseDosPath(dosPath);
  const detail::ResolvedPath resolved = detail::Resolve(path);
  struct stat info {};
  if (!resolved.exists || ::stat(resolved.host.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    throw RuntimeError(err::PathNotFound,
                       "no directory " + detail::FormatDosPath(path.drive, path.components));
  }
  // As on DOS, naming another drive changes that drive's directory only.
  detail::Drives().directories[path.drive] = resolved.names;
}

void MakeDirectory(std::string_view dosPath) {
  const detail::DosPath path = detail::ParseDosPath(dosPath);
  // DOS refuses a device name or a wildcard as a new directory with the
  // failure of any directory it cannot make; the host would take the name.
  if (!path.components.empty() && !DosAllowsName(path.components.back())) {
    throw RuntimeError(err::PathFileAccessError,
                       "no directory of that name: " + detail::FormatDosPath(path.drive, path.components));
  }
  const std::string host = detail::Resolve(path).host;
  if (::mkdir(host.c_str(), 0777) != 0)
    ThrowErrno(errno, "mkdir " + FullDosPath(dosPath) + " (" + host + ")");
}

void RemoveDirectory(std::string_view dosPath) {
  const detail::DosPath path = detail::ParseDosPath(dosPath);
  const std::string shown = detail::FormatDosPath(path.drive, path.components);
  // A root is the mapped host directory itself and never goes; nor does the
  // directory a drive is standing in, as DOS refuses that too.
  if (path.components.empty())
    throw RuntimeError(err::PathFileAccessError, "cannot remove the root " + shown);
  const detail::ResolvedPath resolved = detail::Resolve(path);
  if (!resolved.exists) throw RuntimeError(err::PathNotFound, "no directory " + shown);
  const auto current = detail::Drives().directories.find(path.drive);
  if (current != detail::Drives().directories.end() &&
      detail::FormatDosPath(path.drive, current->second) ==
          detail::FormatDosPath(path.drive, resolved.names)) {
    throw RuntimeError(err::PathFileAccessError, "cannot remove the current directory " + shown);
  }
  if (::rmdir(resolved.host.c_str()) != 0) {
    const int error = errno;
    ThrowErrno(error == ENOENT ? ENOTDIR : error, "rmdir " + shown + " (" + resolved.host + ")");
  }
}

}  // namespace dos
