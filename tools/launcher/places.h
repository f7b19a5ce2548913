#pragma once
// Where the commands find things: the installed disk relative to their own
// program file (so an installation can be moved, or staged under DESTDIR),
// the user's home and the user's own installation.
#include <optional>
#include <string>

#include "tools/collections/user_directory.h"

namespace launcher {

using collections::HomeDirectory;
using collections::UserInstallationDirectory;
// The shipped files installed with this command.
std::string InstalledDiskDirectory();

}  // namespace launcher
