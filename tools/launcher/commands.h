#pragma once
// The two Unix commands around the DOS programs: `lexikant` starts the
// trainer in the user's own installation, `lexikant-install` starts the
// installer on the installed disk. Both return only when they cannot start
// the program; its exit status is then theirs.
#include <string>
#include <vector>

namespace launcher {

// What a failed start returns, as the DOS programs do for a bad start.
inline constexpr int ExitStartFailed = 2;

struct BuiltInTrainer;

// With `builtIn`, a user's copy that is that trainer runs in this process.
int RunLexikant(const std::vector<std::string>& args, const BuiltInTrainer* builtIn = nullptr);
int RunLexikantInstall(const std::vector<std::string>& args);

// Replaces this process with the program; returns ExitStartFailed after a
// German message when it cannot.
int StartProgram(const std::string& command, const std::string& program,
                 const std::vector<std::string>& args);

}  // namespace launcher
