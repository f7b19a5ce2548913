#pragma once
// Drives and DOS paths over host directories. A drive letter maps to a host
// directory; a drive whose directory is missing exists but is not ready.
// Paths are resolved component by component without regard to case, `..`
// never climbs above a drive's root, and no name ever goes through a shell.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace dos {

// Letter (upper case) -> host directory.
using DriveMap = std::map<char, std::string>;

// "A=/media/floppy,C=/home/ann": empty with `error` set when malformed.
std::optional<DriveMap> ParseDriveMap(std::string_view setting, std::string* error);
// C: is the home directory, D: is "/".
DriveMap DefaultDriveMap();

// Installs the map; the current drive and its directory come from the host's
// working directory when it lies on a mapped drive, else C:\ .
void InitDrives(const DriveMap& map);
// From DOS_DRIVES or the default; on a malformed value prints one German
// message on standard error, after `programName` when one is given, and
// exits with status 2.
void InitDrivesFromEnvironment(std::string_view programName = {});
// The program's own files (the vocabulary file among them) are found through
// its directory, so a start whose program directory lies on no mapped drive
// ends the same way: one German message on standard error, exit status 2.
void RequireProgramOnDrives(std::string_view programName = {});
const DriveMap& CurrentDriveMap();

bool DriveExists(char letter);
bool DriveReady(char letter);
// DOS's count of logical drives: the highest mapped letter (A: = 1).
int LogicalDriveCount();

char CurrentDrive();
void SelectDrive(char letter);                   // RuntimeError 68 when unmapped
std::string CurrentDirectory(char letter);       // "\" or "\LEXIKANT\SUB"
void ChangeDirectory(std::string_view dosPath);  // may name a drive too
void MakeDirectory(std::string_view dosPath);
void RemoveDirectory(std::string_view dosPath);
std::uint64_t FreeBytes(char letter);  // RuntimeError 71 when not ready

// A DOS path ("C:\LEXIKANT\VOKABEL.DAT", "vokabel.dat", "..\X") as a host
// path. Existing components are matched without regard to case; a missing
// last component keeps its spelling. RuntimeError 76 when a directory on the
// way is missing, 71 when the drive is not ready, 68 when it is unmapped,
// 52 for a name the host cannot hold.
std::string HostPath(std::string_view dosPath);
// The absolute DOS form ("C:\X\Y") of a DOS path, without touching the disk.
std::string FullDosPath(std::string_view dosPath);
// A host path as a DOS path on the drive that holds it; empty when none does.
std::string DosPathOfHost(std::string_view hostPath);

// Tests replace the free-space query (nullptr restores statvfs).
void SetFreeSpaceProbe(std::function<std::uint64_t(char letter)> probe);

}  // namespace dos
