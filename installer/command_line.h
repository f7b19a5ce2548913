#pragma once
// What the installer answers on its command line before the screen is touched.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace installer {

// The exit status when the arguments ask for --help or --version, nothing
// when the installer is to run (install, or uninstall for "-").
std::optional<int> AnswerCommandLine(const std::vector<std::string>& args, std::ostream& out);

}  // namespace installer
