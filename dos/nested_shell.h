#pragma once
// The nested interactive shell that stands in for a second command.com: the
// user's own shell, showing the prompt the batch file set.
#include <string>
#include <string_view>
#include <vector>

namespace dos::detail {

struct ShellLaunch {
  std::vector<std::string> argv;
  std::vector<std::string> environment;  // "NAME=value" to add
};

// `shell` is the host shell's path; `dosPrompt` the code page 437 prompt text
// with its $-codes ($p path, $g >, $l <, $b |, $q =, $$ $, $_ new line, $n
// drive). The prompt's literal text reaches the shell only through variables
// that its prompt refers to, so nothing in it is ever run as a command.
ShellLaunch NestedShellLaunch(std::string_view shell, std::string_view dosPrompt, char drive);

// $SHELL, or /bin/sh without one.
std::string UserShell();

}  // namespace dos::detail
