#pragma once
// A directory of the fuzz target's own under TMPDIR (or /tmp), removed with
// everything in it when the target ends.
#include <ftw.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace fuzzing {

inline std::string& TempDirName() {
  static std::string name;
  return name;
}

inline int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

inline void RemoveTempDir() {
  if (!TempDirName().empty()) ::nftw(TempDirName().c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// Made once; `name` tells whose it is.
inline const std::string& TempDir(const char* name) {
  if (TempDirName().empty()) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + name + ".XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    char real[PATH_MAX];
    TempDirName() = ::realpath(pattern.c_str(), real) ? real : pattern;
    std::atexit(RemoveTempDir);
  }
  return TempDirName();
}

}  // namespace fuzzing
