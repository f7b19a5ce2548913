#pragma once
// What both programs' main() do around their body: the real terminal, clock
// and speaker, the DOS services from the platform variables, and the terminal
// given back on every way out.
#include <functional>
#include <string_view>

namespace tui {

// Runs body with the toolkit bound to the real devices and returns its exit
// status. programName prefixes the messages for failures outside the body.
int RunOnTerminal(int argc, char** argv, std::string_view programName, const std::function<int()>& body);

}  // namespace tui
