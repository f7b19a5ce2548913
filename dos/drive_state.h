#pragma once
// The drive map with the current drive and each drive's current directory,
// shared by the path, directory and drive services of this layer; kept in
// drive_state.cpp, which the drive and path services both use and which uses
// neither of them.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dos/drives.h"

namespace dos::detail {

struct DriveState {
  DriveMap map;
  char current = 'C';
  // Per drive: the components of its current directory, spelt as on the host
  // (converted to code page 437); empty for the root.
  std::map<char, std::vector<std::string>> directories;
  // The program file as the host spells it (code page 437), on its drive
  // (0: not known yet). Its own path is written in capitals like every DOS
  // path, yet it means exactly these entries and no sibling differing in case.
  char programDrive = 0;
  std::vector<std::string> programComponents;
  std::function<std::uint64_t(char)> freeSpaceProbe;
  bool initialized = false;
};

// The state; a program that forgot to install a map gets the one from the
// environment on first use rather than no drives at all.
DriveState& Drives();

// The host directory of a mapped drive that is ready; RuntimeError 68 when the
// letter is not mapped, 71 when its directory is missing.
std::string ReadyDriveRoot(char letter);

// Remembers the program file's spelling for the paths through its directory.
void KeepProgramSpelling(char drive, std::vector<std::string> components);

}  // namespace dos::detail
