#pragma once
// `vokabel test`: a printed class test with an answer key.
#include <iosfwd>
#include <string>
#include <vector>

namespace vokabel {

// `args` after the word "test". Messages go to `err`; `out` gets the set
// itself with `--ausgabe -` and otherwise one line saying where it went.
int RunClassTest(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The part of `vokabel --help` on the command.
std::string ClassTestHelp();

}  // namespace vokabel
