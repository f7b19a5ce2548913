// libFuzzer target for the DOS_DRIVES parser: any text either is refused
// with a German message naming the variable, or gives drives A: to Z: with
// absolute roots, each the entry's path as written less its trailing
// slashes, that parse again to the same map. Paths on a drive whose root
// exists never leave that root, however many ".." they hold.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dos/drives.h"
#include "dos/runtime_error.h"

namespace {

void Require(bool condition, const std::string& what = {}) {
  if (condition) return;
  std::fprintf(stderr, "drive map: %s\n", what.c_str());
  __builtin_trap();
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string setting(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<dos::DriveMap> map = dos::ParseDriveMap(setting, &error);
  if (!map) {
    Require(error.rfind("DOS_DRIVES", 0) == 0, "message " + error);
    return 0;
  }
  Require(error.empty(), "message with a map: " + error);

  // Each entry, in order, is one drive.
  std::size_t entries = 0;
  std::size_t pos = 0;
  while (pos <= setting.size()) {
    std::size_t end = setting.find(',', pos);
    if (end == std::string::npos) end = setting.size();
    const std::string entry = Trimmed(setting.substr(pos, end - pos));
    pos = end + 1;
    ++entries;
    Require(entry.size() >= 3 && entry[1] == '=', "accepted entry " + entry);
    char letter = entry[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    std::string path = entry.substr(2);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const auto found = map->find(letter);
    Require(found != map->end() && found->second == path, "entry " + entry);
  }
  Require(map->size() == entries, "entries and drives differ");

  std::string again;
  for (const auto& [letter, root] : *map) {
    Require(letter >= 'A' && letter <= 'Z', "letter");
    Require(!root.empty() && root[0] == '/' && (root == "/" || root.back() != '/'), "root " + root);
    if (!again.empty()) again += ',';
    // A slash behind the root keeps blanks at its end part of the root.
    again += std::string(1, letter) + "=" + root + (root == "/" ? "" : "/");
  }
  const std::optional<dos::DriveMap> reparsed = dos::ParseDriveMap(again, nullptr);
  Require(reparsed && *reparsed == *map, "parsed again: " + again);

  // Paths on the drives stay under their roots; only a root that exists
  // can be tried, and its last component is never climbed out of.
  dos::InitDrives(*map);
  for (const auto& [letter, root] : *map) {
    if (!IsDirectory(root)) continue;
    const std::string drive(1, letter);
    for (const std::string& dosPath :
         {drive + ":\\", drive + ":\\..\\..", drive + ":\\..\\NEU.DAT", drive + ":..\\..\\.\\NEU.DAT"}) {
      std::string host;
      try {
        host = dos::HostPath(dosPath);
      } catch (const dos::RuntimeError&) {
        continue;
      }
      const bool atRoot = host == root;
      const bool below = host.compare(0, root.size(), root) == 0 &&
                         (root == "/" || (host.size() > root.size() && host[root.size()] == '/'));
      Require(atRoot || below, dosPath + " -> " + host + " leaves " + root);
    }
  }
  return 0;
}
