#include "dos/nested_shell.h"

#include <cstdlib>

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
      case 'p': case 'P': flush(); pieces.push_back({true, {}}); break;
      case 'g': case 'G': literal += '>'; break;
      case 'l': case 'L': literal += '<'; break;
      case 'b': case 'B': literal += '|'; break;
      case 'q': case 'Q': literal += '='; break;
      case '$': literal += '$'; break;
      case '_': literal += '\n'; break;
      case 'n': case 'N': literal += drive; break;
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

}  // namespace

ShellLaunch NestedShellLaunch(std::string_view shell, std::string_view dosPrompt, char drive) {
  ShellLaunch launch;
  const std::string name = BaseName(shell);
  const std::vector<PromptPiece> pieces = PromptPieces(dosPrompt, drive);
  std::string ps1;
  if (name == "zsh") {
    // zsh without its start-up files does no parameter expansion in prompts;
    // its own prompt escapes need every literal % doubled.
    launch.argv = {std::string(shell), "-f", "-i"};
    for (const PromptPiece& piece : pieces) {
      if (piece.isPath) {
        ps1 += "%/";
        continue;
      }
      for (char c : piece.text) ps1 += c == '%' ? std::string("%%") : std::string(1, c);
    }
  } else {
    // bash would otherwise let the user's start-up file set its own prompt.
    if (name == "bash") launch.argv = {std::string(shell), "--norc", "-i"};
    else launch.argv = {std::string(shell), "-i"};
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

}  // namespace dos::detail
