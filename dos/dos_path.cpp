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

std::string SmallLetters(std::string name) {
  for (char& c : name) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return name;
}

// The entry of `directory` that is the DOS name `dosName`. A DOS name is
// blind to case and a host directory is not, so several entries may match:
// then a spelling the path is known to mean wins (`spellings`, best first),
// else the name in small letters, else the first in byte order, so the
// choice never depends on the order the host happens to list its entries in.
bool FindEntry(const std::string& directory, const std::string& dosName,
               const std::vector<const std::string*>& spellings, std::string& hostName) {
  const std::string wanted = DosUpper(dosName);
  struct stat info {};
  for (const std::string* spelling : spellings) {
    if (DosUpper(*spelling) != wanted) continue;
    const std::string name = HostNameOf(*spelling);
    if (::lstat(JoinHost(directory, name).c_str(), &info) == 0) {
      hostName = name;
      return true;
    }
  }
  const std::string small = SmallLetters(HostNameOf(dosName));
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(directory.c_str()), ::closedir);
  if (!listing) {
    // A folder one may pass through but not list: the usual Unix spelling.
    if (::lstat(JoinHost(directory, small).c_str(), &info) != 0) return false;
    hostName = small;
    return true;
  }
  std::vector<std::string> matches;
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string_view name(entry->d_name);
    if (name != "." && name != ".." && SameDosName(name, dosName)) matches.emplace_back(name);
  }
  if (matches.empty()) return false;
  std::sort(matches.begin(), matches.end());
  const auto found = std::find(matches.begin(), matches.end(), small);
  hostName = found != matches.end() ? *found : matches.front();
  return true;
}

// Follows one remembered spelling of a path (the program's, a current
// directory's) as long as the path being resolved runs along it.
struct KnownSpelling {
  const std::vector<std::string>* components = nullptr;
  bool along = false;

  KnownSpelling(const std::vector<std::string>* known, bool sameDrive)
      : components(known), along(sameDrive && known && !known->empty()) {}
  const std::string* at(std::size_t i) const {
    return along && i < components->size() ? &(*components)[i] : nullptr;
  }
  void took(std::size_t i, const std::string& dosName) {
    along = along && i < components->size() && (*components)[i] == dosName;
  }
};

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
  const DriveState& state = Drives();
  KnownSpelling program(&state.programComponents, state.programDrive == path.drive);
  const auto current = state.directories.find(path.drive);
  KnownSpelling here(current == state.directories.end() ? nullptr : &current->second, true);
  for (std::size_t i = 0; i < path.components.size(); ++i) {
    const std::string& component = path.components[i];
    const bool last = i + 1 == path.components.size();
    // A name in capitals is how DOS writes any path, the program's own among
    // them, so it says nothing about case; one with small letters does.
    const bool spelt = DosUpper(component) != component;
    std::vector<const std::string*> spellings;
    for (const std::string* spelling :
         {spelt ? &component : nullptr, program.at(i), spelt ? nullptr : &component, here.at(i)}) {
      if (spelling) spellings.push_back(spelling);
    }
    std::string hostName;
    if (!FindEntry(resolved.host, component, spellings, hostName)) {
      if (!last) throw RuntimeError(err::PathNotFound, "path not found: " + shown);
      hostName = HostNameOf(component);
      resolved.exists = false;
    }
    CheckHostName(hostName, shown);
    resolved.host = JoinHost(resolved.host, hostName);
    resolved.names.push_back(DosNameOf(hostName));
    program.took(i, resolved.names.back());
    here.took(i, resolved.names.back());
    if (!last && !IsDirectory(resolved.host)) {
      throw RuntimeError(err::PathNotFound, "not a directory on the way: " + shown);
    }
  }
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
