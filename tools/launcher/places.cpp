/*
 * Finds the installed disk by following the path from the running program file, independent of the
 * current directory.
 */
#include "tools/launcher/places.h"

#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace launcher {

namespace {

std::string DirectoryOfThisProgram() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  // readlink adds no terminating null, so the string is built from the returned length.
  if (n <= 0) return ".";
  const std::string path(buffer, static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/'));
}

}  // namespace

std::string InstalledDiskDirectory() {
  std::string path = DirectoryOfThisProgram() + "/" + LEXIKANT_DISK_FROM_BIN;
  // With a null buffer realpath allocates the result, which is freed here. If the path cannot be
  // resolved, the unresolved one is returned.
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    std::string out(real);
    std::free(real);
    return out;
  }
  return path;
}

}  // namespace launcher
