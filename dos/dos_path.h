#pragma once
// Parsing and resolving DOS paths against the drive map.
#include <string>
#include <string_view>
#include <vector>

#include "dos/host_path.h"

namespace dos::detail {

struct DosPath {
  char drive = 'C';
  // From the drive's root, with "." and ".." already applied.
  std::vector<std::string> components;
};

// Applies the drive prefix, the current directory of the drive for a relative
// path, both separators, "." and "..", without touching the disk.
// RuntimeError 52 for an empty path or a NUL byte.
DosPath ParseDosPath(std::string_view dosPath);

struct ResolvedPath {
  std::string host;
  // The components as found on the host (code page 437); the last one as
  // given when it does not exist.
  std::vector<std::string> names;
  bool exists = false;
};

// Finds every component without regard to case. RuntimeError 68 or 71 for the
// drive, 76 when a directory on the way is missing, 52 for a name the host
// cannot hold.
ResolvedPath Resolve(const DosPath& path);

}  // namespace dos::detail
