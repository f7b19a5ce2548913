#pragma once
// Path text and the drive map, without any drive state: DOS paths written
// out, host paths joined, and the drive a host path lies on.
#include <string>
#include <string_view>
#include <vector>

#include "dos/drives.h"

namespace dos::detail {

// "C:\X\Y" in DOS's upper case.
std::string FormatDosPath(char drive, const std::vector<std::string>& components);

std::string JoinHost(const std::string& directory, const std::string& name);

// The drive of `map` that holds a host path and the components below its
// root (code page 437); false when no drive holds it.
bool LocateHost(const DriveMap& map, std::string_view hostPath, char& drive,
                std::vector<std::string>& components);

}  // namespace dos::detail
