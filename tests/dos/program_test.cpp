/*
 * Checks what a program learns about itself, its command tail and its own DOS path, and how it
 * hands over to another program. The path depends on the drive map, so the drives are set before
 * it is asked for. A successful replacement does not return, so it runs in a child process and is
 * judged by the exit status; a failed one comes back as an exception with the console untouched.
 */
#include "dos/program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos/drives.h"
#include "dos/runtime_error.h"
#include "pc/console.h"
#include "pc/scripted_console.h"
#include "temp_tree.h"

namespace {

using Program = dostest::DosTest;

TEST_F(Program, TheCommandTailHasOneLeadingBlankWhenThereAreArguments) {
  // The word is "grüß" in UTF-8; the command tail is expected to hold it in cp437, with one byte
  // for each umlaut or ß.
  char name[] = "INSTALL.EXE", dash[] = "-", word[] = "gr\xC3\xBC\xC3\x9F";
  char* none[] = {name, nullptr};
  dos::SetCommandLine(1, none);
  EXPECT_EQ(dos::CommandLine(), "");
  char* some[] = {name, dash, word, nullptr};
  dos::SetCommandLine(3, some);
  EXPECT_EQ(dos::CommandLine(), " - gr\x81\xE1");
}

TEST_F(Program, TheProgramFileIsADosPathOnTheDriveThatHoldsIt) {
  char exe[4096];
  // readlink adds no terminating zero, so the string below is built from the returned count.
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  const std::string host(exe, static_cast<std::size_t>(n));
  const std::string directory = host.substr(0, host.rfind('/'));
  const std::string file = host.substr(host.rfind('/') + 1);
  std::string upper;
  for (char c : file) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

  // C: does not contain the test binary, so E: is the drive that must be found for it.
  dos::InitDrives({{'C', tree.path("c")}, {'E', directory}});
  EXPECT_EQ(dos::ProgramPath(), "E:\\" + upper);
  EXPECT_EQ(dos::ProgramDirectory(), "E:\\");
  EXPECT_EQ(dos::ProgramHostPath(), host);

  tree.makeDirectory("c/LEXIKANT");
  dos::SetProgramPath("c:\\lexikant\\lexikant.exe");
  EXPECT_EQ(dos::ProgramPath(), "C:\\LEXIKANT\\LEXIKANT.EXE");
  EXPECT_EQ(dos::ProgramDirectory(), "C:\\LEXIKANT\\");
  // The directory takes its spelling from the host, but no such program file exists, so its name
  // stays as given.
  EXPECT_EQ(dos::ProgramHostPath(), tree.path("c/LEXIKANT/lexikant.exe"));
}

TEST_F(Program, AProgramThatCannotStartIsReportedWhileTheScreenIsStillOurs) {
  pc::ScriptedConsole console;
  dos::SetConsole(&console);
  tree.writeFile("c/DATEN.TXT", "kein Programm");
  for (const auto& [path, code] : {std::pair{"C:\\FEHLT.EXE", dos::err::FileNotFound},
                                   std::pair{"C:\\DATEN.TXT", dos::err::PermissionDenied}}) {
    if (code == dos::err::PermissionDenied && ::geteuid() == 0) continue;  // root may run anything
    try {
      dos::ReplaceProgram(path);
      // Reached only if ReplaceProgram returns, which would hide the failure from its caller.
      ADD_FAILURE() << path;
    } catch (const dos::RuntimeError& error) {
      EXPECT_EQ(error.code(), code) << path;
    }
  }
  // The console must not have been restored yet, so that the caller can still show the error on
  // its own screen.
  EXPECT_EQ(console.restores, 0);
}

// Restoring leaves a mark the replacing program can see.
class MarkingConsole : public pc::ScriptedConsole {
 public:
  explicit MarkingConsole(std::string mark) : mark_(std::move(mark)) {}
  // Creates an empty file and closes it at once. The file outlives the replacement of the process,
  // which an object in memory would not.
  void restore() override { ::close(::open(mark_.c_str(), O_WRONLY | O_CREAT, 0644)); }

 private:
  std::string mark_;
};

TEST_F(Program, ReplacingRestoresTheTerminalFirstAndKeepsTheCurrentDirectory) {
  tree.makeDirectory("c/ZIEL");
  const std::string mark = tree.path("restored");
  // Status 7 comes from the shell, and only after it has found the mark and the right working
  // directory. Any other outcome ends with a different status.
  EXPECT_EXIT(
      {
        MarkingConsole console(mark);
        dos::SetConsole(&console);
        dos::InitDrives({{'C', tree.path("c")}, {'D', "/"}});
        dos::SelectDrive('C');  // the test runs from a directory on D:
        dos::ChangeDirectory("C:\\ZIEL");
        dos::ReplaceProgram("D:\\bin\\sh", {"-c", "test -f '" + mark + "' && test \"$(pwd)\" = '" +
                                                      tree.path("c/ZIEL") + "' && exit 7"});
      },
      ::testing::ExitedWithCode(7), "");
}

TEST(ProgramDeathTest, AProgramDirectoryOnNoDriveEndsTheStartLikeABadDriveMap) {
  char exe[4096];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  const std::string host(exe, static_cast<std::size_t>(n));
  const std::string directory = host.substr(0, host.rfind('/'));
  // This test has no fixture and builds its own tree, since the drives come from the environment
  // variable set in each child.
  dostest::TempTree tree;
  tree.makeDirectory("c");
  // The map must be in force before RequireProgramOnDrives looks for the program in it. Here C:
  // alone does not hold the binary, so the start ends with status 2.
  EXPECT_EXIT(
      {
        ::setenv("DOS_DRIVES", ("C=" + tree.path("c")).c_str(), 1);
        dos::InitDrivesFromEnvironment();
        dos::RequireProgramOnDrives();
        std::exit(0);
      },
      ::testing::ExitedWithCode(2),
      "DOS_DRIVES: das Programmverzeichnis „" + directory + "“ liegt auf keinem");
  // On a drive the start goes on.
  EXPECT_EXIT(
      {
        ::setenv("DOS_DRIVES", ("C=" + tree.path("c") + ",E=" + directory).c_str(), 1);
        dos::InitDrivesFromEnvironment();
        dos::RequireProgramOnDrives();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
