/*
 * Answers questions about drives from the shared drive state and changes its current drive and
 * free-space probe. Letters are looked up as given, so they must be upper case like the map's
 * keys. Being mapped and being ready are separate: SelectDrive and CurrentDirectory ask only for
 * the first, whereas FreeBytes also needs the host directory to be there.
 */
#include "dos/drives.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "dos/drive_state.h"
#include "dos/host_path.h"
#include "dos/runtime_error.h"

namespace dos {

const DriveMap& CurrentDriveMap() { return detail::Drives().map; }

bool DriveExists(char letter) { return detail::Drives().map.count(letter) != 0; }

bool DriveReady(char letter) {
  try {
    // Ready means that the space query succeeds as well, so a failing statvfs counts as not ready.
    FreeBytes(letter);
    return true;
  } catch (const RuntimeError&) {
    return false;
  }
}

int LogicalDriveCount() {
  const DriveMap& map = detail::Drives().map;
  // Gaps count: with only A: and D: mapped the result is 4.
  return map.empty() ? 0 : map.rbegin()->first - 'A' + 1;
}

char CurrentDrive() { return detail::Drives().current; }

void SelectDrive(char letter) {
  detail::DriveState& state = detail::Drives();
  if (!state.map.count(letter)) {
    throw RuntimeError(err::DeviceUnavailable, std::string("no drive ") + letter + ":");
  }
  state.current = letter;
}

std::string CurrentDirectory(char letter) {
  detail::DriveState& state = detail::Drives();
  if (!state.map.count(letter)) {
    throw RuntimeError(err::DeviceUnavailable, std::string("no drive ") + letter + ":");
  }
  // The drive prefix "X:" is cut off the formatted path, leaving "\..."
  return detail::FormatDosPath(letter, state.directories[letter]).substr(2);
}

std::uint64_t FreeBytes(char letter) {
  detail::DriveState& state = detail::Drives();
  // Comes before the probe, so a replaced query still fails for a missing directory.
  const std::string root = detail::ReadyDriveRoot(letter);
  if (state.freeSpaceProbe) return state.freeSpaceProbe(letter);
  struct statvfs info {};
  if (::statvfs(root.c_str(), &info) != 0) {
    const int error = errno;
    throw RuntimeError(err::DiskNotReady,
                       std::string("free space of ") + letter + ": " + root + ": " + std::strerror(error));
  }
  // Both factors are widened first so that the product is computed in 64 bits.
  return static_cast<std::uint64_t>(info.f_bavail) * static_cast<std::uint64_t>(info.f_frsize);
}

void SetFreeSpaceProbe(std::function<std::uint64_t(char letter)> probe) {
  detail::Drives().freeSpaceProbe = std::move(probe);
}

}  // namespace dos
