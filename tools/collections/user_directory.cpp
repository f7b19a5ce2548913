/*
 * Works out where the user's installation belongs from the environment, with the password database
 * as the last resort; nothing is checked on disk or created.
 */
#include "tools/collections/user_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace collections {

namespace {

constexpr const char* UserDirectoryName = "lexikant";

// A lone "/" stays, so the root directory does not become an empty path.
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::optional<std::string> HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home == '/') return WithoutTrailingSlash(home);
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir == '/') {
    return WithoutTrailingSlash(entry->pw_dir);
  }
  return std::nullopt;
}

std::optional<std::string> UserInstallationDirectory() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
    return WithoutTrailingSlash(data) + "/" + UserDirectoryName;
  }
  const std::optional<std::string> home = HomeDirectory();
  if (!home) return std::nullopt;
  // For "/" the home part is left out, else the path would begin with two slashes.
  return (*home == "/" ? std::string() : *home) + "/.local/share/" + UserDirectoryName;
}

}  // namespace collections
