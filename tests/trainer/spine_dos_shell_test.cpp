// The DOS shell: "lex.bat" byte for byte, run through the command
// interpreter, deleted afterwards, and the desktop back; a program directory
// that cannot be written to gives the handler's message, never a crash.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "pc/keys.h"
#include "spine_screen.h"
#include "trainer/trainer.h"
#include "trainer_fixture.h"
#include "tui/kit.h"

namespace trainer_test {
namespace {

namespace fs = std::filesystem;
namespace key = pc::key;

std::string ReadHostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The five lines as the user's DOS expects them: cp437 frame characters,
// CR LF after every line.
std::string ExpectedBatch() {
  const std::string indent = "echo" + std::string(10, ' ');
  return indent + "\xC9" + std::string(54, '\xCD') + "\xBB\r\n" + indent +
         "\xBA Tippen Sie 'EXIT' ein, um zu Lexikant zur\x81"
         "ckzukehren \xBA\r\n" +
         indent + "\xC8" + std::string(54, '\xCD') + "\xBC\r\n" +
         "prompt [Lexikant 2.2] $p$g\r\n"
         "command.com\r\n";
}

class DosShell : public TrainerFixture {
 protected:
  void SetUp() override {
    writeVocabulary(3);
    const char* old = getenv("COMSPEC");
    if (old) savedComspec_ = old;
    hadComspec_ = old != nullptr;
  }
  void TearDown() override {
    if (hadComspec_)
      setenv("COMSPEC", savedComspec_.c_str(), 1);
    else
      unsetenv("COMSPEC");
  }

  // A command interpreter that notes its arguments and keeps a copy of the
  // batch file it was given.
  void useRecordingInterpreter() {
    const fs::path script = programDirectory() / "interpreter.sh";
    const std::string dir = programDirectory().string();
    std::ofstream(script) << "#!/bin/sh\n"
                          << "cd '" << dir << "' || exit 1\n"
                          << "printf '%s\\n' \"$@\" > arguments.txt\n"
                          << "for f in lex.bat LEX.BAT; do [ -f $f ] && cp $f seen.bat; done\n"
                          << "exit 0\n";
    fs::permissions(script, fs::perms::owner_all);
    setenv("COMSPEC", script.c_str(), 1);
  }

  void chooseDosShell() {
    press(key::Alt('p'));
    press(key::Char('b'));
  }

 private:
  std::string savedComspec_;
  bool hadComspec_ = false;
};

TEST_F(DosShell, WritesRunsAndDeletesTheBatchFile) {
  useRecordingInterpreter();
  std::ofstream(hostFile("LEX.BAT")) << "left over from a failed run\r\n";  // replaced, whatever its case
  chooseDosShell();
  EXPECT_FALSE(run());

  EXPECT_EQ(ReadHostFile(hostFile("seen.bat")), ExpectedBatch());
  EXPECT_EQ(ReadHostFile(hostFile("arguments.txt")), "/C\nC:\\lex.bat\n");
  EXPECT_FALSE(fs::exists(hostFile("lex.bat")));
  EXPECT_FALSE(fs::exists(hostFile("LEX.BAT")));
  EXPECT_EQ(console.suspends, 1);  // the terminal was handed over
  EXPECT_EQ(console.resumes, 1);

  // The screen was cleared to light grey on black for the shell...
  bool cleared = false;
  for (const pc::Screen& frame : console.frames)
    cleared = cleared || frame.cell(12, 40) == pc::Cell{' ', 0x07};
  EXPECT_TRUE(cleared);
  // ...and the desktop, the bar and the status line are back.
  EXPECT_TRUE(ShowsBareDesktop(tui::KIT_Screen())) << dump();
  EXPECT_EQ(row(1).substr(0, 12), "Lexikant 2.2");
  EXPECT_EQ(row(25), MainStatusRow(" 1- 1")) << dump();
  EXPECT_FALSE(ended());
}

TEST_F(DosShell, AnInterpreterThatCannotStartGoesToTheHandler) {
  setenv("COMSPEC", (programDirectory() / "no-such-interpreter").c_str(), 1);
  chooseDosShell();
  press(key::Enter);  // OK in the error box
  const std::optional<int> status = run();
  EXPECT_TRUE(AnyFrameContains(console, "Unbekannter Fehler aufgetreten")) << dump();
  EXPECT_TRUE(AnyFrameContains(console, "Fehlercode  53")) << dump();
  // An end through the handler is a failed run.
  ASSERT_TRUE(status);
  EXPECT_NE(*status, 0);
  // The batch file stays until the next DOS shell that works.
  EXPECT_TRUE(fs::exists(hostFile("lex.bat")));
}

// Permission bits do not stop root, so this scenario runs in a child that
// has given up root; it reports the first check that failed as its status.
int RunUnprivileged(const std::function<int()>& scenario) {
  if (geteuid() != 0) return scenario();
  const pid_t pid = fork();
  if (pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(100);
    _exit(scenario());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

TEST_F(DosShell, ReadOnlyProgramDirectoryStartsAndRefusesTheShell) {
  struct Case {
    const char* name;
    bool withVocabulary;
    const char* range;
  };
  for (const Case c :
       {Case{"with its vocabulary", true, " 1- 1"}, Case{"without vocabulary", false, " 1- 0"}}) {
    SCOPED_TRACE(c.name);
    fs::permissions(programDirectory(), fs::perms::all);
    if (!c.withVocabulary)
      fs::remove(vocabularyPath());
    else
      fs::permissions(vocabularyPath(),
                      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(programDirectory(), fs::perms::owner_read | fs::perms::owner_exec |
                                            fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
    tui::KIT_Init(console, clock, speaker);
    console.frames.clear();
    // Without its file the trainer reports the refused access at start-up.
    if (!c.withVocabulary) press(key::Enter);
    chooseDosShell();
    press(key::Enter);  // OK in the error box

    const int failed = RunUnprivileged([&] {
      if (run()) return 1;  // ended instead of waiting in the menu
      if (!AnyFrameContains(console, "Dateizugriff verweigert")) return 2;
      if (row(25) != MainStatusRow(c.range)) return 3;
      if (!ShowsBareDesktop(tui::KIT_Screen())) return 4;
      if (fs::exists(hostFile("lex.bat"))) return 5;
      return 0;
    });
    EXPECT_EQ(failed, 0);
    fs::permissions(programDirectory(), fs::perms::all);
  }
}

}  // namespace
}  // namespace trainer_test
