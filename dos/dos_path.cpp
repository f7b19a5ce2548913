/*
 * Turns DOS paths into host paths in two steps. ParseDosPath works on the text and the drive state
 * and yields a drive letter with absolute components; Resolve then walks those components from the
 * drive's host directory, matching names on disk through FindEntry. HostPath joins the two steps,
 * FullDosPath stops after the first so that it works for paths that do not exist, and
 * DosPathOfHost goes the other way through the drive map.
 */
#include "dos/dos_path.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "dos/dos_names.h"
#include "dos/drive_state.h"
#include "dos/host_path.h"
#include "dos/runtime_error.h"

namespace dos::detail {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsDirectory(const std::string& hostPath) {
  struct stat info {};
  return ::stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The entry of `directory` that is the DOS name `dosName`: the exact spelling
// when it exists, then the same in small letters, else the first entry equal
// without regard to case.
bool FindEntry(const std::string& directory, const std::string& dosName, std::string& hostName) {
  const std::string exact = HostNameOf(dosName);
  struct stat info {};
  // lstat rather than stat, so a link whose target is gone still counts as an entry.
  if (::lstat(JoinHost(directory, exact).c_str(), &info) == 0) {
    hostName = exact;
    return true;
  }
  // Unix folders are mostly spelt in small letters: one more direct try
  // spares reading through a large folder (a home or /tmp) at every start.
  std::string small = exact;
  // Only A to Z are lowered here; a name that differs in the case of an umlaut is left to the scan
  // below, which compares by the full code page 437 rule.
  for (char& c : small) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  if (small != exact && ::lstat(JoinHost(directory, small).c_str(), &info) == 0) {
    hostName = small;
    return true;
  }
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(directory.c_str()), ::closedir);
  if (!listing) return false;
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    if (SameDosName(name, dosName)) {
      hostName = std::string(name);
      return true;
    }
  }
  return false;
}

// The limit counts UTF-8 bytes, not DOS characters: 150 umlauts take 300 bytes and exceed a
// NAME_MAX of 255.
void CheckHostName(const std::string& hostName, std::string_view dosPath) {
  if (hostName.size() > NAME_MAX) {
    throw RuntimeError(err::BadFileName, "name too long in " + std::string(dosPath));
  }
}

}  // namespace

DosPath ParseDosPath(std::string_view dosPath) {
  if (dosPath.empty()) throw RuntimeError(err::BadFileName, "empty path");
  if (dosPath.find('\0') != std::string_view::npos) {
    throw RuntimeError(err::BadFileName, "NUL byte in path");
  }
  DriveState& state = Drives();
  DosPath path;
  std::string_view rest = dosPath;
  if (rest.size() >= 2 && rest[1] == ':' && IsDriveLetter(rest[0])) {
    // Whether the letter is mapped is not asked here; Resolve finds out through ReadyDriveRoot.
    path.drive = DosUpperChar(rest[0]);
    rest.remove_prefix(2);
  } else {
    path.drive = state.current;
  }
  // No leading separator means relative to that drive's own directory: with D: standing in
  // TEXT\ALT, "D:..\NEU" gives TEXT\NEU, and "D:" alone gives TEXT\ALT.
  if (rest.empty() || !IsSeparator(rest.front())) {
    const auto found = state.directories.find(path.drive);
    if (found != state.directories.end()) path.components = found->second;
  }
  std::size_t pos = 0;
  // The bound is <= because pos steps past the separator: "A\" gives "A", then an empty part at
  // pos 2, and the loop ends at 3. Empty parts are skipped, so doubled and trailing separators
  // change nothing.
  while (pos <= rest.size()) {
    std::size_t end = pos;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    const std::string_view part = rest.substr(pos, end - pos);
    if (part == "..") {
      // The root is its own parent, as on DOS.
      if (!path.components.empty()) path.components.pop_back();
    } else if (!part.empty() && part != ".") {
      path.components.emplace_back(part);
    }
    pos = end + 1;
  }
  return path;
}

ResolvedPath Resolve(const DosPath& path) {
  ResolvedPath resolved;
  resolved.host = ReadyDriveRoot(path.drive);
  resolved.exists = true;
  const std::string shown = FormatDosPath(path.drive, path.components);
  for (std::size_t i = 0; i < path.components.size(); ++i) {
    const std::string& component = path.components[i];
    const bool last = i + 1 == path.components.size();
    std::string hostName;
    if (!FindEntry(resolved.host, component, hostName)) {
      // Only the last component may be missing, which lets callers create it; a root path has no
      // components and leaves with exists true.
      if (!last) throw RuntimeError(err::PathNotFound, "path not found: " + shown);
      hostName = HostNameOf(component);
      resolved.exists = false;
    }
    CheckHostName(hostName, shown);
    resolved.host = JoinHost(resolved.host, hostName);
    resolved.names.push_back(DosNameOf(hostName));
    if (!last && !IsDirectory(resolved.host)) {
      throw RuntimeError(err::PathNotFound, "not a directory on the way: " + shown);
    }
  }
  // PATH_MAX counts the terminating NUL, hence >=.
  if (resolved.host.size() >= PATH_MAX) throw RuntimeError(err::BadFileName, "path too long: " + shown);
  return resolved;
}

}  // namespace dos::detail

namespace dos {

std::string HostPath(std::string_view dosPath) { return detail::Resolve(detail::ParseDosPath(dosPath)).host; }

std::string FullDosPath(std::string_view dosPath) {
  const detail::DosPath path = detail::ParseDosPath(dosPath);
  return detail::FormatDosPath(path.drive, path.components);
}

std::string DosPathOfHost(std::string_view hostPath) {
  char drive = 0;
  std::vector<std::string> components;
  if (!detail::LocateHost(detail::Drives().map, hostPath, drive, components)) return {};
  return detail::FormatDosPath(drive, components);
}

}  // namespace dos
