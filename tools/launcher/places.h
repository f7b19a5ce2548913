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
// Empty when `userDirectory` can be the user's own; otherwise a German line
// saying why not: it is the installed disk, lies inside it or holds it, or
// holds the folder of starter lists, which only an installed disk has (an
// install of an older layout into the user's data folder). Writing the
// user's words there would mix them with what an uninstall removes.
std::string InstalledDiskProblem(const std::string& diskDirectory, const std::string& userDirectory);

}  // namespace launcher
