#pragma once
// What the trainer answers on its command line before the screen is touched.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace trainer {

// The exit status when the arguments are answered here (--help, --version,
// anything else refused), nothing when the trainer is to start.
std::optional<int> AnswerCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err);

}  // namespace trainer
