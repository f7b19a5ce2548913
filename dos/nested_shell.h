#pragma once
// The nested interactive shell that stands in for a second command.com: the
// user's own shell, showing the prompt the batch file set, and left with
// "EXIT" typed in any case, as DOS would.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dos::detail {

struct ShellLaunch {
  std::vector<std::string> argv;
  std::vector<std::string> environment;  // "NAME=value" to add
  // Start-up files the shell reads for this session only: a name inside the
  // start-up directory and the text to write there before the start.
  std::vector<std::pair<std::string, std::string>> files;
};

// `shell` is the host shell's path; `dosPrompt` the code page 437 prompt text
// with its $-codes ($p path, $g >, $l <, $b |, $q =, $$ $, $_ new line, $n
// drive). The prompt's literal text reaches the shell only through variables
// that its prompt refers to, so nothing in it is ever run as a command.
// `startupDirectory` is an empty host directory of this session for the
// start-up files; with none given the shell starts without them (and without
// the user's own).
ShellLaunch NestedShellLaunch(std::string_view shell, std::string_view dosPrompt, char drive,
                              const std::string& startupDirectory = {});

// $SHELL, or /bin/sh without one.
std::string UserShell();

// A private directory for one session's start-up files, removed with all it
// holds when the session is over. Empty path when none could be made.
class ShellStartupDirectory {
 public:
  ShellStartupDirectory();
  ~ShellStartupDirectory();
  ShellStartupDirectory(const ShellStartupDirectory&) = delete;
  ShellStartupDirectory& operator=(const ShellStartupDirectory&) = delete;

  const std::string& path() const { return path_; }
  // False when a file could not be written; the session then starts without
  // its start-up files rather than with half of them.
  bool write(const std::vector<std::pair<std::string, std::string>>& files);

 private:
  std::string path_;
  std::vector<std::string> written_;
};

}  // namespace dos::detail
