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
  if (::lstat(JoinHost(directory, exact).c_str(), &info) == 0) {
    hostName = exact;
    return true;
  }
  // Unix folders are mostly spelt in small letters: one more direct try
  // spares reading through a large folder (a home or /tmp) at every start.
  std::string small = exact;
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
    path.drive = DosUpperChar(rest[0]);
    rest.remove_prefix(2);
  } else {
    path.drive = state.current;
  }
  if (rest.empty() || !IsSeparator(rest.front())) {
    const auto found = state.directories.find(path.drive);
    if (found != state.directories.end()) path.components = found->second;
  }
  std::size_t pos = 0;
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
  if (resolved.host.size() >= PATH_MAX) throw RuntimeError(err::BadFileName, "path too long: " + shown);
  return resolved;
}

std::string FormatDosPath(char drive, const std::vector<std::string>& components) {
  std::string out(1, drive);
  out += ":\\";
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (i > 0) out += '\\';
    out += DosUpper(components[i]);
  }
  return out;
}

std::string JoinHost(const std::string& directory, const std::string& name) {
  if (!directory.empty() && directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

}  // namespace dos::detail

namespace dos {

namespace {

// Absolute, without "." and ".." and doubled slashes; symbolic links are
// followed where the path exists so that a drive mapped through a link is
// still recognised.
std::string CanonicalHost(std::string_view hostPath) {
  std::string path(hostPath);
  if (path.empty() || path.front() != '/') {
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer)) path = detail::JoinHost(buffer, path);
  }
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    std::string out(real);
    ::free(real);
    return out;
  }
  std::vector<std::string> parts;
  std::size_t pos = 0;
  while (pos <= path.size()) {
    const std::size_t end = std::min(path.find('/', pos), path.size());
    const std::string part = path.substr(pos, end - pos);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    pos = end + 1;
  }
  std::string out;
  for (const std::string& part : parts) out += "/" + part;
  return out.empty() ? "/" : out;
}

// The components of `path` below `root`, or false when it lies elsewhere.
bool ComponentsBelow(const std::string& root, const std::string& path, std::vector<std::string>& parts) {
  std::string_view rest(path);
  if (root != "/") {
    if (rest.substr(0, root.size()) != root) return false;
    rest.remove_prefix(root.size());
    if (!rest.empty() && rest.front() != '/') return false;
  }
  parts.clear();
  std::size_t pos = 0;
  while (pos < rest.size()) {
    std::size_t end = rest.find('/', pos);
    if (end == std::string_view::npos) end = rest.size();
    if (end > pos) parts.push_back(DosNameOf(rest.substr(pos, end - pos)));
    pos = end + 1;
  }
  return true;
}

}  // namespace

std::string HostPath(std::string_view dosPath) {
  return detail::Resolve(detail::ParseDosPath(dosPath)).host;
}

std::string FullDosPath(std::string_view dosPath) {
  const detail::DosPath path = detail::ParseDosPath(dosPath);
  return detail::FormatDosPath(path.drive, path.components);
}

namespace detail {

// The drive holding a host path: the mapped root that is the longest prefix,
// so that C: = /home/ann wins over D: = / for a file in the home directory.
bool LocateHost(std::string_view hostPath, char& drive, std::vector<std::string>& components) {
  const std::string path = CanonicalHost(hostPath);
  std::size_t bestLength = 0;
  bool found = false;
  for (const auto& [letter, root] : Drives().map) {
    const std::string canonicalRoot = CanonicalHost(root);
    std::vector<std::string> parts;
    if (!ComponentsBelow(canonicalRoot, path, parts)) continue;
    if (!found || canonicalRoot.size() > bestLength) {
      found = true;
      bestLength = canonicalRoot.size();
      drive = letter;
      components = std::move(parts);
    }
  }
  return found;
}

}  // namespace detail

std::string DosPathOfHost(std::string_view hostPath) {
  char drive = 0;
  std::vector<std::string> components;
  if (!detail::LocateHost(hostPath, drive, components)) return {};
  return detail::FormatDosPath(drive, components);
}

}  // namespace dos
