// The command interpreter: COMSPEC when the user names one, otherwise a small
// one of our own that knows what the programs' batch files and commands use.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "dos/child_process.h"
#include "dos/dos_names.h"
#include "dos/drives.h"
#include "dos/files.h"
#include "dos/nested_shell.h"
#include "dos/program.h"
#include "dos/runtime_error.h"
#include "pc/cp437.h"

namespace dos {

namespace {

constexpr const char* DefaultPrompt = "$p$g";
const std::string BadCommandMessage = "Befehl oder Dateiname nicht gefunden\r\n"_cp;
const std::string BadDirectoryMessage =
    "Ungültiger Pfad, kein Verzeichnis\r\noder Verzeichnis nicht leer\r\n"_cp;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimmedLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// A carriage return goes from the right end as well, so " rd x \r" comes out as "rd x". The result
// is a view into the caller's text, which has to outlive it.
std::string_view Trimmed(std::string_view text) {
  text = TrimmedLeft(text);
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// DOS output on the host terminal: Unicode, and host line ends.
void Show(std::string_view cp437) {
  std::string text = pc::Cp437ToUtf8Text(cp437);
  // Each pass removes one CR and searches again from the start, so several CRs before a line feed
  // all go: "a\r\r\n" ends as "a\n". A CR with no line feed after it stays.
  for (std::size_t pos; (pos = text.find("\r\n")) != std::string::npos;) text.erase(pos, 1);
  std::size_t done = 0;
  while (done < text.size()) {
    // write may take only part of the text, so the loop goes on from `done`; an interrupted call
    // is simply repeated.
    const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // nobody is watching; the commands still run
    done += static_cast<std::size_t>(n);
  }
}

// One object serves one command line. The prompt is its only state: it carries from line to line
// of a batch file, so a PROMPT line shapes the shell that a later COMMAND line starts.
class BuiltinInterpreter {
 public:
  int run(std::string_view commandLine) {
    const std::string_view line = Trimmed(commandLine);
    if (IsBatchFile(line)) return runBatch(line);
    return runLine(line);
  }

 private:
  static bool IsBatchFile(std::string_view line) {
    // The whole line has to be the file's name, and something must stand before the extension:
    // "A.BAT" has 5 characters and passes, ".BAT" has 4 and does not.
    return line.size() > 4 && DosUpper(line.substr(line.size() - 4)) == ".BAT" && FileExists(line);
  }

  int runBatch(std::string_view dosPath) {
    TextReader batch(dosPath);
    int status = 0;
    // A failing line does not stop the batch. The status of the last line is the result, 0 for an
    // empty file, and a blank last line also gives 0.
    for (std::string line; batch.readLine(line);) status = runLine(line);
    return status;
  }

  int runLine(std::string_view line) {
    line = TrimmedLeft(line);
    // "@" only keeps DOS from echoing the line, which we never do anyway.
    while (!line.empty() && line.front() == '@') line = TrimmedLeft(line.substr(1));
    if (Trimmed(line).empty()) return 0;
    std::size_t end = 0;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    const std::string command = DosUpper(line.substr(0, end));
    // The text after the command and the one blank that ends it.
    const std::string_view argument = end < line.size() ? line.substr(end + 1) : std::string_view();

    if (command == "ECHO") return echo(argument);
    if (command == "PROMPT") {
      const std::string_view text = Trimmed(argument);
      prompt_ = text.empty() ? std::string(DefaultPrompt) : std::string(text);
      return 0;
    }
    if (command == "COMMAND.COM" || command == "COMMAND") return nestedShell();
    if (command == "RD" || command == "RMDIR") return removeDirectory(Trimmed(argument));
    Show(BadCommandMessage);
    return 1;
  }

  static int echo(std::string_view text) {
    const std::string state = DosUpper(Trimmed(text));
    if (state == "ON" || state == "OFF") return 0;
    // The untrimmed text is shown, so blanks beyond the first one after ECHO survive: "echo   hi"
    // prints two blanks and "hi". Text of nothing but blanks gives an empty line.
    Show(std::string(Trimmed(text).empty() ? std::string_view() : text) + "\r\n");
    return 0;
  }

  int nestedShell() {
    const std::string shell = detail::UserShell();
    // Has to live until RunForegroundChild returns, because the launch is built around its path.
    detail::ShellStartupDirectory startup;
    detail::ShellLaunch launch = detail::NestedShellLaunch(shell, prompt_, CurrentDrive(), startup.path());
    if (!startup.write(launch.files)) {
      // Without its start-up files the shell still works; only EXIT in
      // capitals is not there.
      launch = detail::NestedShellLaunch(shell, prompt_, CurrentDrive());
    }
    detail::ChildSpec child;
    child.argv = launch.argv;
    child.searchPath = true;
    child.environment = launch.environment;
    // ChangeDirectory only records the new directory in the drive state and leaves the process
    // where it is, so the child must be told where to start.
    child.directory = detail::CurrentHostDirectory();
    return detail::RunForegroundChild(child);
  }

  static int removeDirectory(std::string_view path) {
    try {
      if (path.empty()) throw RuntimeError(err::PathNotFound, "rd without a directory");
      RemoveDirectory(path);
      return 0;
    } catch (const RuntimeError&) {
      // Whatever the cause, a missing name, a root, the current directory or a refusal by the
      // host, the user sees this one text and the status is 1.
      Show(BadDirectoryMessage);
      return 1;
    }
  }

  std::string prompt_ = DefaultPrompt;
};

}  // namespace

int RunCommandInterpreter(std::string_view commandLine) {
  const char* comspec = std::getenv("COMSPEC");
  // A COMSPEC that is set but empty counts as not set.
  if (comspec && *comspec) {
    detail::ChildSpec child;
    // The command line stays one argument, unsplit, and its quoting is left to the named
    // interpreter.
    child.argv = {comspec, "/C", pc::Cp437ToUtf8Text(commandLine)};
    child.searchPath = true;
    child.directory = detail::CurrentHostDirectory();
    detail::ConsoleSuspension suspended;
    return detail::RunForegroundChild(child);
  }
  // Needed for the built-in commands too, since Show writes straight to standard output past the
  // console.
  detail::ConsoleSuspension suspended;
  return BuiltinInterpreter().run(commandLine);
}

}  // namespace dos
