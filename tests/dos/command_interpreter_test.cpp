#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "dos/drives.h"
#include "dos/program.h"
#include "dos/runtime_error.h"
#include "pc/cp437.h"
#include "pc/scripted_console.h"
#include "temp_tree.h"

namespace {

// Runs `body` in a child process in a session of its own, which has no
// controlling terminal: an interactive shell started there opens /dev/tty and
// would otherwise take the terminal of whoever runs the tests, leaving it to
// a process group that is gone (a `make test` in a terminal stopped). Returns
// what the body returned; the body's own checks are the caller's to repeat.
std::string InASessionOfItsOwn(const std::function<std::string()>& body) {
  int ends[2];
  if (::pipe(ends) != 0) return "pipe failed";
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ends[0]);
    ::setsid();
    const std::string result = body();
    for (size_t done = 0; done < result.size();) {
      const ssize_t n = ::write(ends[1], result.data() + done, result.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(ends[1]);
  std::string result;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = ::read(ends[0], buffer, sizeof buffer)) > 0) result.append(buffer, static_cast<size_t>(n));
  ::close(ends[0]);
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  return result;
}

// The status and what was shown, as one text a child process can hand back.
std::string StatusAndShown(int status, const std::string& shown) {
  return std::to_string(status) + "\n" + shown;
}

std::pair<int, std::string> SplitStatusAndShown(const std::string& text) {
  const size_t end = text.find('\n');
  if (end == std::string::npos) return {-1, text};
  return {std::stoi(text.substr(0, end)), text.substr(end + 1)};
}

class CommandInterpreter : public dostest::DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    dos::SetConsole(&console);
  }

  // Runs with the built-in interpreter in the tree as working directory, so
  // that anything a shell might make of a line would land in the tree.
  int run(std::string_view commandLine, std::string* output = nullptr) {
    dostest::ScopedEnv noComspec("COMSPEC", nullptr);
    char saved[4096];
    EXPECT_NE(::getcwd(saved, sizeof saved), nullptr);
    EXPECT_EQ(::chdir(tree.path().c_str()), 0);
    ::testing::internal::CaptureStdout();
    const int status = dos::RunCommandInterpreter(commandLine);
    const std::string shown = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(::chdir(saved), 0);
    if (output) *output = shown;
    return status;
  }

  std::vector<std::string> treeEntries() const {
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.path())) {
      entries.push_back(entry.path().string().substr(tree.path().size()));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
  }

  pc::ScriptedConsole console;
};

TEST_F(CommandInterpreter, ABatchFileEchoesAndRemovesADirectoryWithShellCharactersInItsName) {
  const std::string name = "A B;$(touch x)&`touch y`";
  tree.makeDirectory("c/" + name);
  tree.writeFile("c/LEX.BAT",
                 "@echo          \xC9\xCD\xBB\r\n"
                 "\r\n"
                 "ECHO Tsch\x81ss\r\n"
                 "rd C:\\" +
                     name + "\\\r\n");
  std::vector<std::string> expected = treeEntries();
  expected.erase(std::find(expected.begin(), expected.end(), "/c/" + name));

  std::string output;
  EXPECT_EQ(run("C:\\lex.bat", &output), 0);
  EXPECT_EQ(output, "         ╔═╗\nTschüss\n");
  EXPECT_EQ(treeEntries(), expected);  // the directory is gone, nothing else happened
  EXPECT_EQ(console.suspends, 1);
  EXPECT_EQ(console.resumes, 1);
}

TEST_F(CommandInterpreter, ADirectoryThatCannotGoGetsDosMessage) {
  tree.makeDirectory("c/VOLL");
  tree.writeFile("c/VOLL/eigene.txt", "");
  const std::string message = "Ungültiger Pfad, kein Verzeichnis\noder Verzeichnis nicht leer\n";
  for (const char* command : {"rd C:\\VOLL", "rd C:\\FEHLT", "rd C:\\VOLL\\EIGENE.TXT", "rd"}) {
    std::string output;
    EXPECT_EQ(run(command, &output), 1) << command;
    EXPECT_EQ(output, message) << command;
  }
  EXPECT_TRUE(tree.exists("c/VOLL/eigene.txt"));
}

TEST_F(CommandInterpreter, OtherCommandsAreNotFound) {
  for (const char* command : {"del *.*", "C:\\FEHLT.BAT", "format c:"}) {
    std::string output;
    EXPECT_EQ(run(command, &output), 1) << command;
    EXPECT_EQ(output, "Befehl oder Dateiname nicht gefunden\n") << command;
  }
}

TEST_F(CommandInterpreter, ComspecGetsSlashCAndTheCommandLineAsOneArgument) {
  const std::string script = tree.path("comspec.sh");
  tree.writeFile("comspec.sh",
                 "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" \"$(pwd)\" > \"$(dirname \"$0\")/args\"\nexit 4\n");
  ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
  tree.makeDirectory("c/Lexikant");
  dos::ChangeDirectory("C:\\LEXIKANT");
  dostest::ScopedEnv comspec("COMSPEC", script.c_str());
  EXPECT_EQ(dos::RunCommandInterpreter("rd C:\\A B;$(touch x)\x84"), 4);
  EXPECT_EQ(tree.readFile("args"), "2|/C|rd C:\\A B;$(touch x)ä|" + tree.path("c/Lexikant") + "|");
  EXPECT_FALSE(tree.exists("x"));
  EXPECT_FALSE(tree.exists("c/Lexikant/x"));
  EXPECT_EQ(console.suspends, 1);
  EXPECT_EQ(console.resumes, 1);

  dostest::ScopedEnv missing("COMSPEC", tree.path("fehlt/command.com").c_str());
  try {
    dos::RunCommandInterpreter("rd C:\\X");
    ADD_FAILURE() << "a missing interpreter started";
  } catch (const dos::RuntimeError& error) {
    EXPECT_EQ(error.code(), dos::err::FileNotFound) << error.what();
  }
  EXPECT_EQ(console.resumes, console.suspends);
}

TEST_F(CommandInterpreter, CommandComRunsTheUsersShellWithThePromptOfTheBatch) {
  if (::access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "no bash here";
  tree.makeDirectory("c/Lexikant");
  dos::ChangeDirectory("C:\\LEXIKANT");
  tree.writeFile("c/Lexikant/LEX.BAT", "prompt [Lexikant 2.2] $$(touch y)`touch z` $p$g\r\ncommand.com\r\n");
  dostest::ScopedEnv shell("SHELL", "/bin/bash");
  dostest::ScopedEnv home("HOME", tree.path().c_str());  // no start-up file of the one running the tests
  // An interactive bash shows its prompt on standard error; with no input it
  // ends at once, as if the user had typed exit.
  const auto [status, shown] = SplitStatusAndShown(InASessionOfItsOwn([this] {
    const int noInput = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::dup2(noInput, STDIN_FILENO);
    ::testing::internal::CaptureStderr();
    const int status = run("C:\\LEXIKANT\\LEX.BAT");
    return StatusAndShown(status, ::testing::internal::GetCapturedStderr());
  }));
  EXPECT_EQ(status, 0);
  EXPECT_NE(shown.find("[Lexikant 2.2] $(touch y)`touch z` " + tree.path("c/Lexikant") + ">"),
            std::string::npos)
      << shown;
  EXPECT_FALSE(tree.exists("c/Lexikant/y"));
  EXPECT_FALSE(tree.exists("c/Lexikant/z"));
}

// The nested shell as a user meets it: the user's own start-up file is read
// (its alias works, its prompt gives way to the DOS prompt), the box's "EXIT"
// ends the session in any case, and nothing of the session is left behind or
// written into the user's files. The user types on standard input.
class NestedShellSession : public CommandInterpreter {
 protected:
  struct Session {
    int status = -1;
    std::string shown;  // standard output and error of the session
  };

  Session type(const std::string& shell, const std::string& input) {
    tree.makeDirectory("c/Lexikant");
    dos::ChangeDirectory("C:\\LEXIKANT");
    tree.writeFile("c/Lexikant/LEX.BAT", "prompt [Lexikant 2.2] $p$g\r\ncommand.com\r\n");
    dostest::ScopedEnv shellVariable("SHELL", shell.c_str());
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    EXPECT_EQ(::write(ends[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    ::close(ends[1]);
    const auto [status, shown] = SplitStatusAndShown(InASessionOfItsOwn([this, &ends] {
      ::dup2(ends[0], STDIN_FILENO);
      ::testing::internal::CaptureStderr();
      std::string shown;
      const int status = run("C:\\LEXIKANT\\LEX.BAT", &shown);
      return StatusAndShown(status, shown + ::testing::internal::GetCapturedStderr());
    }));
    ::close(ends[0]);
    return {status, shown};
  }

  // The user's dotfiles for each shell: an alias and a prompt of their own.
  void writeUserFiles() {
    if (!tree.exists("home")) tree.makeDirectory("home");
    tree.makeDirectory("tmp");
    for (const char* file : {"home/.bashrc", "home/.shrc", "home/.zshrc"}) {
      tree.writeFile(file, "alias gruss='echo Hallo vom Benutzer'\nPS1='benutzer> '\n");
    }
  }

  void expectExitInAnyCase(const std::string& shell, const std::string& userZdotdir = {}) {
    if (::access(shell.c_str(), X_OK) != 0) GTEST_SKIP() << shell << " is not installed here";
    writeUserFiles();
    // With a ZDOTDIR of the user's, the home's .zshrc is not the one to read.
    if (!userZdotdir.empty()) std::filesystem::remove(tree.path("home/.zshrc"));
    dostest::ScopedEnv home("HOME", tree.path("home").c_str());
    dostest::ScopedEnv tmp("TMPDIR", tree.path("tmp").c_str());
    // sh and dash read the file ENV names, after expanding it.
    dostest::ScopedEnv env("ENV", "$HOME/.shrc");
    dostest::ScopedEnv zdotdir("ZDOTDIR", userZdotdir.empty() ? nullptr : userZdotdir.c_str());
    const std::string zdotdirShown = userZdotdir.empty() ? "keins" : userZdotdir;
    const std::string before = tree.readFile("home/.bashrc");
    for (const char* spelling : {"EXIT", "Exit", "exit"}) {
      SCOPED_TRACE(shell + " " + spelling);
      const std::string input = std::string("gruss\necho \"env=$ENV zdotdir=${ZDOTDIR-keins}\"\n") + spelling;
      const Session session = type(shell, input + "\necho noch da\n");
      EXPECT_EQ(session.status, 0);
      // What the shells started from here read is the user's again.
      EXPECT_NE(session.shown.find("env=$HOME/.shrc zdotdir=" + zdotdirShown), std::string::npos)
          << session.shown;
      EXPECT_NE(session.shown.find("Hallo vom Benutzer"), std::string::npos) << session.shown;
      EXPECT_NE(session.shown.find("[Lexikant 2.2] " + tree.path("c/Lexikant") + ">"), std::string::npos)
          << session.shown;
      EXPECT_EQ(session.shown.find("benutzer> "), std::string::npos) << session.shown;
      EXPECT_EQ(session.shown.find("noch da"), std::string::npos) << session.shown;
      EXPECT_EQ(session.shown.find("not found"), std::string::npos) << session.shown;
      EXPECT_TRUE(std::filesystem::is_empty(tree.path("tmp")));
    }
    for (const char* file : {"home/.bashrc", "home/.shrc", "home/.zshrc", "home/zsh/.zshrc"}) {
      if (tree.exists(file)) {
        EXPECT_EQ(tree.readFile(file), before) << file;
      }
    }
  }
};

TEST_F(NestedShellSession, BashEndsWithExitInAnyCase) { expectExitInAnyCase("/bin/bash"); }
TEST_F(NestedShellSession, ShEndsWithExitInAnyCase) { expectExitInAnyCase("/bin/sh"); }
TEST_F(NestedShellSession, DashEndsWithExitInAnyCase) { expectExitInAnyCase("/usr/bin/dash"); }
TEST_F(NestedShellSession, ZshEndsWithExitInAnyCase) { expectExitInAnyCase("/usr/bin/zsh"); }
TEST_F(NestedShellSession, ZshReadsTheUsersFilesFromTheUsersZdotdir) {
  tree.makeDirectory("home/zsh");
  tree.writeFile("home/zsh/.zshrc", "alias gruss='echo Hallo vom Benutzer'\nPS1='benutzer> '\n");
  expectExitInAnyCase("/usr/bin/zsh", tree.path("home/zsh"));
}

}  // namespace
