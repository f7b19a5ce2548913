/*
 * Finds the installed disk from the running program's own location and tells whether a user's
 * directory is separate from it. Paths are compared as text, so both have their links resolved
 * first.
 */
#include "tools/launcher/places.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "tools/launcher/collection_start.h"

namespace launcher {

namespace {

std::string DirectoryOfThisProgram() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  // readlink writes no terminating zero, so the length has to come from its result.
  const std::string path(buffer, static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/'));
}

// The path with its links resolved, or as given when it does not exist yet.
std::string Resolved(const std::string& path) {
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    std::string out(real);
    std::free(real);
    return out;
  }
  return path;
}

// The character after the shared prefix must be a slash: /a/lexikant2 is not within /a/lexikant.
// The root already ends in one and is let through.
bool Within(const std::string& inner, const std::string& outer) {
  return inner == outer || (inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 &&
                            (outer == "/" || inner[outer.size()] == '/'));
}

}  // namespace

std::string InstalledDiskProblem(const std::string& diskDirectory, const std::string& userDirectory) {
  const std::string disk = Resolved(diskDirectory);
  const std::string mine = Resolved(userDirectory);
  struct stat starters {};
  const bool holdsStarters = ::stat((mine + "/" + StarterListsFolder).c_str(), &starters) == 0;
  if (!Within(mine, disk) && !Within(disk, mine) && !holdsStarters) return {};
  return userDirectory +
         " ist eine installierte Lexikant-Diskette, kein Verzeichnis für eigene Vokabeln; "
         "bitte die Installation dort entfernen (make uninstall) oder XDG_DATA_HOME auf ein anderes "
         "Verzeichnis setzen";
}

std::string InstalledDiskDirectory() {
  // Resolving also removes any `..` from the joined path, which Within could not see through.
  return Resolved(DirectoryOfThisProgram() + "/" + LEXIKANT_DISK_FROM_BIN);
}

}  // namespace launcher
