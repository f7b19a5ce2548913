#pragma once
// The drive map a DOS program is started with from a Unix command: the
// program's directory has to lie on a drive, or the program cannot find its
// own files. The user's DOS_DRIVES is kept as it is whenever it already
// covers the directory; otherwise one drive is added for it.
#include <optional>
#include <string>
#include <string_view>

#include "dos/drives.h"

namespace launcher {

struct DriveSetting {
  // The DOS_DRIVES to put into the environment; empty: leave it as it is.
  std::optional<std::string> Value;
  std::string Error;  // German; set when no usable map can be given
};

struct DrivePlan {
  const char* UserSetting = nullptr;  // DOS_DRIVES as the user set it, or null
  dos::DriveMap Defaults;             // the map when the user set none
  // True when the programs apply `Defaults` themselves without DOS_DRIVES.
  bool DefaultsImplicit = false;
  std::string Directory;     // must lie on a drive
  std::string Root;          // what a new drive stands for (Directory or a parent)
  std::string_view Letters;  // free letters to try for it, in order
};

DriveSetting PlanDrives(const DrivePlan& plan);

// "A=/x,C=/y"; empty with `error` set when a directory cannot be written in
// that form (a comma, blanks at an end, a relative path).
std::optional<std::string> FormatDriveMap(const dos::DriveMap& map, std::string* error);

}  // namespace launcher
