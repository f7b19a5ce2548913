#include "tools/launcher/places.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace launcher {

namespace {

constexpr const char* UserDirectoryName = "lexikant";

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string DirectoryOfThisProgram() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  const std::string path(buffer, static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/'));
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
  return (*home == "/" ? std::string() : *home) + "/.local/share/" + UserDirectoryName;
}

std::string InstalledDiskDirectory() {
  const std::string path = DirectoryOfThisProgram() + "/" + LEXIKANT_DISK_FROM_BIN;
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    std::string out(real);
    std::free(real);
    return out;
  }
  return path;
}

}  // namespace launcher
