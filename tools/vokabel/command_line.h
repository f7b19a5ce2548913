#pragma once
// The vokabel command: import a word list into a vocabulary file, or export
// a vocabulary file as a word list.
#include <iosfwd>
#include <string>
#include <vector>

namespace vokabel {

constexpr int ExitSuccess = 0;
constexpr int ExitBadInput = 1;
constexpr int ExitUsage = 2;

// `args` without the program name. Messages go to `err`, the exported list
// and the help text to `out`.
int RunVokabel(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vokabel
