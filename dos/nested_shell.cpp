#include "dos/nested_shell.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "dos/open_files.h"
#include "pc/cp437.h"

namespace dos::detail {

namespace {

constexpr const char* FallbackShell = "/bin/sh";
constexpr const char* PromptVariable = "DOS_PROMPT_";

// The prompt as literal pieces and the places where the path goes.
struct PromptPiece {
  bool isPath = false;
  std::string text;  // UTF-8
};

std::vector<PromptPiece> PromptPieces(std::string_view prompt, char drive) {
  std::vector<PromptPiece> pieces;
  std::string literal;
  const auto flush = [&] {
    if (!literal.empty()) pieces.push_back({false, pc::Cp437ToUtf8Text(literal)});
    literal.clear();
  };
  for (std::size_t i = 0; i < prompt.size(); ++i) {
    if (prompt[i] != '$') {
      literal += prompt[i];
      continue;
    }
    if (++i >= prompt.size()) break;
    switch (prompt[i]) {
      case 'p':
      case 'P':
        flush();
        pieces.push_back({true, {}});
        break;
      case 'g':
      case 'G': literal += '>'; break;
      case 'l':
      case 'L': literal += '<'; break;
      case 'b':
      case 'B': literal += '|'; break;
      case 'q':
      case 'Q': literal += '='; break;
      case '$': literal += '$'; break;
      case '_': literal += '\n'; break;
      case 'n':
      case 'N': literal += drive; break;
      default: break;  // codes without a meaning here are left out, as DOS does with unknown ones
    }
  }
  flush();
  return pieces;
}

std::string BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool ExpandsParametersInPrompt(const std::string& name) {
  for (const char* known : {"bash", "sh", "dash", "ash", "ksh", "mksh", "pdksh", "yash", "busybox"}) {
    if (name == known) return true;
  }
  return false;
}

// Shells that read one file named by ENV when interactive and nothing of
// their own choosing otherwise.
bool ReadsOnlyEnv(const std::string& name) {
  for (const char* known : {"sh", "dash", "ash", "busybox"}) {
    if (name == known) return true;
  }
  return false;
}

// Text in single quotes for any shell of the Bourne family and zsh.
std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// DOS knows its commands in any case, so the box's "Tippen Sie 'EXIT' ein" is
// to be taken literally: every spelling of exit but the shell's own ends the
// session.
std::string ExitAliases() {
  std::string aliases = "alias";
  const std::string word = "exit";
  for (unsigned mask = 1; mask < (1u << word.size()); ++mask) {
    std::string spelling = word;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (mask & (1u << i)) spelling[i] = static_cast<char>(spelling[i] - 'a' + 'A');
    }
    aliases += " " + spelling + "=exit";
  }
  return aliases + "\n";
}

constexpr const char* StartupHeader = "# Lexikant's DOS shell: read for this session only, then removed.\n";
constexpr const char* BashStartupName = "bashrc";
constexpr const char* EnvStartupName = "shrc";
constexpr const char* UserEnvVariable = "DOS_USER_ENV_";
constexpr const char* UserZdotdirVariable = "DOS_USER_ZDOTDIR_";

// The user's own start-up file first; the DOS prompt and EXIT after it, so
// that neither is lost to what the user's file sets.
std::string BashStartup(const std::string& ps1) {
  return std::string(StartupHeader) + "if [ -f ~/.bashrc ]; then . ~/.bashrc; fi\n" + "PS1=" + Quoted(ps1) +
         "\n" + ExitAliases();
}

// ENV is put back to the user's value (or removed) before the user's file is
// read, so that the shells the user starts from here read what they always
// read. ENV is expanded as the shell itself expands it.
void AddEnvStartup(ShellLaunch& launch, const std::string& directory, const std::string& ps1) {
  launch.environment.push_back("ENV=" + directory + "/" + EnvStartupName);
  if (const char* userEnv = std::getenv("ENV")) {
    launch.environment.push_back(std::string(UserEnvVariable) + "=" + userEnv);
  }
  const std::string user = UserEnvVariable;
  launch.files.push_back(
      {EnvStartupName,
       std::string(StartupHeader) + "if [ -n \"${" + user + "+set}\" ]; then\n" + "  ENV=$" + user +
           "; export ENV; unset " + user + "\n" +
           "  case $ENV in *'$'* | *'`'*) eval \"__dos_env=\\\"$ENV\\\"\" ;; *) __dos_env=$ENV ;; esac\n" +
           "  if [ -r \"$__dos_env\" ]; then . \"$__dos_env\"; fi\n" + "  unset __dos_env\n" + "else\n" +
           "  unset ENV\n" + "fi\n" + "PS1=" + Quoted(ps1) + "\n" + ExitAliases()});
}

// zsh finds its start-up files through ZDOTDIR. Ours read the user's own
// from where zsh would have found them (the user's ZDOTDIR or home) and give
// ZDOTDIR back, so that the shells the user starts from here find the user's.
void AddZshStartup(ShellLaunch& launch, const std::string& directory, const std::string& ps1) {
  launch.environment.push_back("ZDOTDIR=" + directory);
  if (const char* userDir = std::getenv("ZDOTDIR")) {
    launch.environment.push_back(std::string(UserZdotdirVariable) + "=" + userDir);
  }
  const std::string user = UserZdotdirVariable;
  launch.files.push_back(
      {".zshenv",
       std::string(StartupHeader) + "__dos_rc=" + Quoted(directory) + "\n" + "if [[ -n ${" + user +
           "+set} ]]; then export ZDOTDIR=$" + user + "; else unset ZDOTDIR; fi\n" + "unset " + user + "\n" +
           "if [[ -f ${ZDOTDIR:-$HOME}/.zshenv ]]; then builtin source ${ZDOTDIR:-$HOME}/.zshenv; fi\n" +
           "if [[ -n ${ZDOTDIR+set} ]]; then __dos_zdotdir=$ZDOTDIR; fi\n" + "ZDOTDIR=$__dos_rc\n"});
  launch.files.push_back(
      {".zshrc",
       std::string(StartupHeader) +
           "if [[ -n ${__dos_zdotdir+set} ]]; then export ZDOTDIR=$__dos_zdotdir; else unset ZDOTDIR; fi\n" +
           "unset __dos_zdotdir __dos_rc\n" +
           "if [[ -f ${ZDOTDIR:-$HOME}/.zshrc ]]; then builtin source ${ZDOTDIR:-$HOME}/.zshrc; fi\n" +
           // The DOS prompt is literal text; options of the user's
           // theme must not make anything of it.
           "setopt prompt_percent no_prompt_subst no_prompt_bang\n" + "PS1=" + Quoted(ps1) + "\n" +
           ExitAliases()});
}

}  // namespace

ShellLaunch NestedShellLaunch(std::string_view shell, std::string_view dosPrompt, char drive,
                              const std::string& startupDirectory) {
  ShellLaunch launch;
  const std::string name = BaseName(shell);
  const std::vector<PromptPiece> pieces = PromptPieces(dosPrompt, drive);
  const bool withStartupFiles = !startupDirectory.empty();
  std::string ps1;
  if (name == "zsh") {
    // zsh without its start-up files does no parameter expansion in prompts;
    // its own prompt escapes need every literal % doubled.
    for (const PromptPiece& piece : pieces) {
      if (piece.isPath) {
        ps1 += "%/";
        continue;
      }
      for (char c : piece.text) ps1 += c == '%' ? std::string("%%") : std::string(1, c);
    }
    if (withStartupFiles) {
      launch.argv = {std::string(shell), "-i"};
      AddZshStartup(launch, startupDirectory, ps1);
    } else {
      launch.argv = {std::string(shell), "-f", "-i"};
    }
  } else {
    int number = 0;
    for (const PromptPiece& piece : pieces) {
      if (piece.isPath) {
        ps1 += "${PWD}";
        continue;
      }
      const std::string variable = PromptVariable + std::to_string(++number);
      launch.environment.push_back(variable + "=" + piece.text);
      ps1 += "${" + variable + "}";
    }
    if (name == "bash") {
      // bash would otherwise let the user's start-up file set its own prompt.
      if (withStartupFiles) {
        launch.argv = {std::string(shell), "--rcfile", startupDirectory + "/" + BashStartupName, "-i"};
        launch.files.push_back({BashStartupName, BashStartup(ps1)});
      } else {
        launch.argv = {std::string(shell), "--norc", "-i"};
      }
    } else {
      launch.argv = {std::string(shell), "-i"};
      if (withStartupFiles && ReadsOnlyEnv(name)) AddEnvStartup(launch, startupDirectory, ps1);
    }
    if (!ExpandsParametersInPrompt(name)) {
      // A shell of another family shows the prompt as it stands, without the
      // variables; at least it gives nothing away to run.
      ps1.clear();
      for (const PromptPiece& piece : pieces) ps1 += piece.isPath ? std::string() : piece.text;
    }
  }
  launch.environment.push_back("PS1=" + ps1);
  return launch;
}

std::string UserShell() {
  const char* shell = std::getenv("SHELL");
  return shell && *shell ? std::string(shell) : std::string(FallbackShell);
}

ShellStartupDirectory::ShellStartupDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/lexikant-shell-XXXXXX";
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

ShellStartupDirectory::~ShellStartupDirectory() {
  if (path_.empty()) return;
  for (const std::string& file : written_) ::unlink(file.c_str());
  ::rmdir(path_.c_str());
}

bool ShellStartupDirectory::write(const std::vector<std::pair<std::string, std::string>>& files) {
  if (path_.empty()) return false;
  for (const auto& [name, text] : files) {
    const std::string file = path_ + "/" + name;
    const int fd = OpenHost(file, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    written_.push_back(file);
    const int error = WriteAll(fd, text);
    if (::close(fd) != 0 || error != 0) return false;
  }
  return true;
}

}  // namespace dos::detail
