#include "dos/host_path.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>

#include "dos/dos_names.h"

namespace dos::detail {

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

namespace {

// Absolute, without "." and ".." and doubled slashes; symbolic links are
// followed where the path exists so that a drive mapped through a link is
// still recognised.
std::string CanonicalHost(std::string_view hostPath) {
  std::string path(hostPath);
  if (path.empty() || path.front() != '/') {
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer)) path = JoinHost(buffer, path);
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

// The drive holding a host path: the mapped root that is the longest prefix,
// so that C: = /home/ann wins over D: = / for a file in the home directory.
bool LocateHost(const DriveMap& map, std::string_view hostPath, char& drive,
                std::vector<std::string>& components) {
  const std::string path = CanonicalHost(hostPath);
  std::size_t bestLength = 0;
  bool found = false;
  for (const auto& [letter, root] : map) {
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

}  // namespace dos::detail
