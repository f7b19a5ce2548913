/*
 * Turns the text of DOS_DRIVES into a map from drive letters to absolute host directories and
 * installs it. InitDrivesFromEnvironment picks the source: an unset variable gives the default
 * map, a set one goes through ParseDriveMap, which cuts it at the commas and hands each piece to
 * ParseEntry. Parsing neither prints nor exits; its failure travels back with a message, and the
 * outer function prints that and ends the process with status 2. RequireProgramOnDrives judges by
 * the map in force when it is called, so a program's own map has to be installed before it.
 */
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "dos/drives.h"
#include "dos/program.h"

namespace dos {

namespace {

constexpr const char* DriveVariable = "DOS_DRIVES";
// The messages go to the host's standard error before any screen exists, so
// they are UTF-8 rather than code page 437.
constexpr const char* DriveMapExample =
    "erwartet wird z. B. DOS_DRIVES=A=/home/anna/Downloads/lexikant,C=/home/anna";

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// "/home/ann/" and "/home/ann" are the same root; "/" stays as it is.
std::string WithoutTrailingSlash(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return std::string(path);
}

// Returns false so that a caller can report and leave in one statement; a null `error` drops the
// message.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

bool ParseEntry(std::string_view entry, DriveMap& map, std::string* error) {
  const std::string quoted = "„" + std::string(entry) + "“";
  // The shortest valid entry is "C=/". Turning "C=" away here also guarantees that the path below
  // has a first character to look at.
  if (entry.size() < 3 || entry[1] != '=') {
    return Fail(error,
                std::string(DriveVariable) + ": Eintrag " + quoted + " ist ungültig; " + DriveMapExample);
  }
  char letter = entry[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') {
    return Fail(error, std::string(DriveVariable) + ": " + quoted +
                           " nennt keinen Laufwerksbuchstaben von A bis Z; " + DriveMapExample);
  }
  const std::string_view path = entry.substr(2);
  if (path.front() != '/') {
    return Fail(error, std::string(DriveVariable) + ": der Pfad für Laufwerk " + letter +
                           ": muss absolut sein (mit / beginnen): " + quoted);
  }
  // emplace keeps the first entry and reports the second, so "c=/x,C=/y" fails: both letters have
  // become C by now.
  if (!map.emplace(letter, WithoutTrailingSlash(path)).second) {
    return Fail(error, std::string(DriveVariable) + ": Laufwerk " + letter + ": ist mehrfach angegeben");
  }
  return true;
}

std::string HomeDirectory() {
  // A relative or empty HOME is passed over for the user database, and the root directory is the
  // last resort, so the result is always absolute.
  if (const char* home = std::getenv("HOME"); home && *home == '/') return WithoutTrailingSlash(home);
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir == '/') {
    return WithoutTrailingSlash(entry->pw_dir);
  }
  return "/";
}

}  // namespace

std::optional<DriveMap> ParseDriveMap(std::string_view setting, std::string* error) {
  DriveMap map;
  if (Trimmed(setting).empty()) {
    Fail(error, std::string(DriveVariable) + " ist leer; " + DriveMapExample);
    return std::nullopt;
  }
  std::size_t pos = 0;
  // `<=` lets a trailing comma count as an empty last entry, which ParseEntry refuses: in "A=/x,"
  // the comma is at 4, so pos becomes 5, equal to the size. Without the comma, pos 5 is past the
  // size of 4 and the loop ends.
  while (pos <= setting.size()) {
    std::size_t end = setting.find(',', pos);
    if (end == std::string_view::npos) end = setting.size();
    if (!ParseEntry(Trimmed(setting.substr(pos, end - pos)), map, error)) return std::nullopt;
    pos = end + 1;
  }
  return map;
}

DriveMap DefaultDriveMap() { return DriveMap{{'C', HomeDirectory()}, {'D', "/"}}; }

void InitDrivesFromEnvironment(std::string_view programName) {
  const char* value = std::getenv(DriveVariable);
  // Only an unset variable gives the default map; one that is set but blank is an error.
  if (!value) {
    InitDrives(DefaultDriveMap());
    return;
  }
  std::string error;
  const std::optional<DriveMap> map = ParseDriveMap(value, &error);
  if (!map) {
    const std::string from = programName.empty() ? "" : std::string(programName) + ": ";
    std::fprintf(stderr, "%s%s\n", from.c_str(), error.c_str());
    std::exit(2);
  }
  InitDrives(*map);
}

void RequireProgramOnDrives(std::string_view programName) {
  const std::string program = ProgramHostPath();
  // An unknown program path is let through, as there is nothing to compare.
  if (program.empty() || !DosPathOfHost(program).empty()) return;
  // The minimum of 1 keeps the slash of a program in the root: "/prog" gives "/", while
  // "/opt/x/prog" gives "/opt/x".
  const std::string directory = program.substr(0, std::max<std::size_t>(program.rfind('/'), 1));
  const std::string from = programName.empty() ? "" : std::string(programName) + ": ";
  std::fprintf(stderr,
               "%s%s: das Programmverzeichnis „%s“ liegt auf keinem Laufwerk; erwartet wird z. B. %s=C=%s\n",
               from.c_str(), DriveVariable, directory.c_str(), DriveVariable, directory.c_str());
  std::exit(2);
}

}  // namespace dos
