// libFuzzer target for the DOS path resolver over a small tree with symbolic
// links. Each input line is one step: "c" + path changes directory, "s" +
// letter selects a drive, anything else resolves the rest as a path.
//
// Every host path that comes back must stay under its drive's root:
// - by its text always: the root, then names of directory entries (never
//   empty, "." or "..", never holding a "/");
// - after the host follows symbolic links, too, on the drives whose links
//   all point inside themselves (C: and D: here). A link pointing elsewhere is
//   the host's own business and followed as the host follows it, so drive F:,
//   mapped through a link to C:\SUB where a link leads up to C:'s root, is
//   checked by its text only.
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "dos/drives.h"
#include "dos/runtime_error.h"
#include "fuzz_temp_dir.h"

namespace {

void Require(bool condition, const std::string& what = {}) {
  if (condition) return;
  std::fprintf(stderr, "dos path: %s\n", what.c_str());
  __builtin_trap();
}

struct Tree {
  std::string base;
  dos::DriveMap map;
};

std::string RealPath(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

void MakeDir(const std::string& path) { Require(::mkdir(path.c_str(), 0755) == 0, "mkdir " + path); }
void Link(const std::string& target, const std::string& path) {
  Require(::symlink(target.c_str(), path.c_str()) == 0, "symlink " + path);
}
void Touch(const std::string& path) { std::ofstream(path) << "x"; }

const Tree& TheTree() {
  static const Tree tree = [] {
    const std::string base = fuzzing::TempDir("dos_path_fuzz");
    const std::string c = base + "/c";
    MakeDir(c);
    MakeDir(c + "/Sub");
    MakeDir(c + "/Sub/deep");
    MakeDir(c + "/\xC3\x84rger");  // "Ärger" on the host
    MakeDir(c + "/mixed.Dir");
    Touch(c + "/Sub/FILE.TXT");
    Touch(c + "/file.txt");
    Touch(c + "/Sub/deep/x");
    Link("..", c + "/Sub/toroot");      // back up to the root
    Link(".", c + "/self");             // the directory itself
    Link(c + "/Sub", c + "/abs");       // absolute, inside the drive
    Link("Sub/deep", c + "/deeplink");  // relative, two down
    Link("loop", c + "/loop");          // never resolves
    Link("missing", c + "/dangling");   // to nothing
    Link("../file.txt", c + "/Sub/up.txt");
    const std::string d = base + "/d";
    MakeDir(d);
    MakeDir(d + "/ONE");
    Touch(d + "/ONE/TWO");
    MakeDir(base + "/outside");
    Touch(base + "/outside/secret");
    Link(c + "/Sub", base + "/flink");  // drive F: is C:\SUB through a link
    Tree t{base, {{'C', c}, {'D', d}, {'E', base + "/nothere"}, {'F', base + "/flink"}}};
    return t;
  }();
  return tree;
}

bool Inside(const std::string& root, const std::string& path) {
  if (root == "/") return !path.empty() && path[0] == '/';
  return path == root ||
         (path.compare(0, root.size(), root) == 0 && path.size() > root.size() && path[root.size()] == '/');
}

// The existing part of a path, with its links followed.
std::string RealExistingPrefix(std::string path) {
  while (!path.empty()) {
    const std::string real = RealPath(path);
    if (!real.empty()) return real;
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) break;
    path.erase(slash);
  }
  return {};
}

void CheckHostPath(char drive, const std::string& host, const std::string& dosPath) {
  const std::string& root = TheTree().map.at(drive);
  const std::string what = dosPath + " -> " + host;
  Require(Inside(root, host), "outside the root by text: " + what);
  std::size_t pos = root.size() == 1 ? 1 : root.size() + 1;
  while (pos < host.size()) {
    std::size_t end = host.find('/', pos);
    if (end == std::string::npos) end = host.size();
    const std::string name = host.substr(pos, end - pos);
    Require(!name.empty() && name != "." && name != "..", "a climbing name in " + what);
    pos = end + 1;
  }
  if (drive == 'C' || drive == 'D') {
    const std::string real = RealExistingPrefix(host);
    Require(real.empty() || Inside(RealPath(root), real),
            "outside the root after links: " + what + " = " + real);
  }
}

char DriveOf(const std::string& dosPath) {
  if (dosPath.size() >= 2 && dosPath[1] == ':') {
    const char c = dosPath[0];
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return c;
  }
  return dos::CurrentDrive();
}

void Resolve(const std::string& dosPath) {
  const char drive = DriveOf(dosPath);
  std::string host;
  try {
    host = dos::HostPath(dosPath);
  } catch (const dos::RuntimeError&) {
    return;
  }
  Require(TheTree().map.count(drive) == 1, "an unmapped drive resolved: " + dosPath);
  CheckHostPath(drive, host, dosPath);
  // The DOS form names the same drive and never climbs either.
  const std::string full = dos::FullDosPath(dosPath);
  Require(full.size() >= 3 && full[0] == drive && full.compare(1, 2, ":\\") == 0, "full path " + full);
  Require(full.find("\\..\\") == std::string::npos && full.find("\\\\") == std::string::npos,
          "full path " + full);
  struct stat info {};
  if (::stat(host.c_str(), &info) == 0) {
    // A host path that exists is found again on a drive (the longest root
    // holding it), and resolves to the same file from there.
    const std::string back = dos::DosPathOfHost(host);
    Require(!back.empty(), "no DOS path for " + host);
    std::string again;
    try {
      again = dos::HostPath(back);
    } catch (const dos::RuntimeError&) {
      Require(false, "the DOS path of a host path does not resolve: " + back);
    }
    struct stat other {};
    Require(::stat(again.c_str(), &other) == 0 && other.st_ino == info.st_ino && other.st_dev == info.st_dev,
            "a different file: " + host + " -> " + back + " -> " + again);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Tree& tree = TheTree();
  dos::InitDrives(tree.map);
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  int steps = 0;
  while (start <= input.size() && steps++ < 32) {
    std::size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    const std::string line = input.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    const std::string rest = line.substr(1);
    if (line[0] == 'c' && !rest.empty()) {
      try {
        dos::ChangeDirectory(rest);
      } catch (const dos::RuntimeError&) {
        continue;
      }
      const char drive = DriveOf(rest);
      const std::string current = dos::CurrentDirectory(drive);
      Require(!current.empty() && current[0] == '\\', "current directory " + current);
      Resolve(std::string(1, drive) + ":" + current);
      Resolve(std::string(1, drive) + ":.");
    } else if (line[0] == 's' && !rest.empty()) {
      try {
        dos::SelectDrive(rest[0]);
      } catch (const dos::RuntimeError&) {
      }
    } else {
      Resolve(line);
    }
  }
  return 0;
}
