// The one drive state of the program and its set-up; the drive, path and
// directory services all read it from here.
#include "dos/drive_state.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <utility>

#include "dos/host_path.h"
#include "dos/runtime_error.h"

namespace dos {

namespace detail {

namespace {

DriveState& Storage() {
  static DriveState state;
  return state;
}

}  // namespace

DriveState& Drives() {
  DriveState& state = Storage();
  // This either ends in InitDrives, which sets the flag, or exits the process, so callers get a
  // state with a map in it.
  if (!state.initialized) InitDrivesFromEnvironment();
  return state;
}

std::string ReadyDriveRoot(char letter) {
  const DriveMap& map = Drives().map;
  const auto found = map.find(letter);
  if (found == map.end()) {
    throw RuntimeError(err::DeviceUnavailable, std::string("no drive ") + letter + ":");
  }
  struct stat info {};
  // Checked on each call, so a directory that disappears while the program runs is reported as not
  // ready.
  if (::stat(found->second.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    throw RuntimeError(err::DiskNotReady,
                       std::string("drive ") + letter + ": not ready, " + found->second + " is missing");
  }
  return found->second;
}

void KeepProgramSpelling(char drive, std::vector<std::string> components) {
  // Going through Drives() installs the map first; a later InitDrives would clear the spelling
  // stored here.
  DriveState& state = Drives();
  state.programDrive = drive;
  state.programComponents = std::move(components);
}

}  // namespace detail

void InitDrives(const DriveMap& map) {
  // Drives() would not do here: with the flag still false it would start the set-up again.
  detail::DriveState& state = detail::Storage();
  state.initialized = true;
  state.map = map;
  state.directories.clear();
  state.programDrive = 0;
  state.programComponents.clear();
  // Stays C when the working directory cannot be read or lies on no drive, even if the map has no
  // C.
  state.current = 'C';
  char buffer[PATH_MAX];
  char drive = 0;
  std::vector<std::string> components;
  if (::getcwd(buffer, sizeof buffer) && detail::LocateHost(map, buffer, drive, components)) {
    state.current = drive;
    state.directories[drive] = std::move(components);
  }
}

}  // namespace dos
