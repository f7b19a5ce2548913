#pragma once
// The user's own directory for Lexikant, where the default collection lives
// and, below it, every other one.
#include <optional>
#include <string>

namespace collections {

// The user's home: $HOME when absolute, else the password database.
std::optional<std::string> HomeDirectory();
// $XDG_DATA_HOME/lexikant, or ~/.local/share/lexikant; a relative
// XDG_DATA_HOME is ignored, as the XDG rules say.
std::optional<std::string> UserInstallationDirectory();

}  // namespace collections
