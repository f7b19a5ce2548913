#pragma once
// Where the commands find things: the installed disk relative to their own
// program file (so an installation can be moved, or staged under DESTDIR),
// the user's home and the user's own installation.
#include <optional>
#include <string>

namespace launcher {

// The user's home: $HOME when absolute, else the password database.
std::optional<std::string> HomeDirectory();
// $XDG_DATA_HOME/lexikant, or ~/.local/share/lexikant; a relative
// XDG_DATA_HOME is ignored, as the XDG rules say.
std::optional<std::string> UserInstallationDirectory();
// The shipped files installed with this command.
std::string InstalledDiskDirectory();

}  // namespace launcher
