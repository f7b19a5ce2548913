/*
 * Refreshes a user's own copy of the installed files inside a throwaway tree under /tmp and looks
 * at the bytes, times, modes and names it leaves there. The fixture fills the installed side only;
 * its tests then change one side or the other around calls of Refresh, which keeps the message of
 * the latest call in error_. Modification times are set by hand, so a test decides whether a file
 * looks changed by its time. The last test needs no tree and checks only the wording of error
 * causes.
 */
#include "tools/launcher/user_installation.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, const std::string& bytes, time_t mtime, mode_t mode = 0644) {
  // An installed file stands at 0444 or 0555, so an ordinary user could not open it again for
  // writing; removing it needs only a writable directory.
  fs::remove(path);
  std::ofstream(path, std::ios::binary) << bytes;
  ::chmod(path.c_str(), mode);
  // The time comes last because writing the bytes would move it; the temporary stream above is
  // already closed here.
  const struct timespec times[2] = {{mtime, 0}, {mtime, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

struct stat Stat(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info;
}

class UserInstallationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lexikant_user_XXXXXX";
    root_ = ::mkdtemp(pattern);
    fs::create_directories(Disk());
    // Read-only, as installed.
    Write(Disk() + "/LEXIKANT.EXE", "trainer 1", OldTime, 0555);
    Write(Disk() + "/LEXIKANT.HLP", "help 1", OldTime, 0444);
    Write(Disk() + "/VOKABEL.DAT", "shipped words", OldTime, 0444);
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string Disk() const { return root_ + "/usr/lib/lexikant"; }
  std::string Mine() const { return root_ + "/home/.local/share/lexikant"; }
  bool Refresh() {
    // A message left by an earlier call must not satisfy a later check.
    error_.clear();
    return launcher::RefreshUserInstallation(Disk(), Mine(), &error_);
  }

  // Far in the past, so a copy stamped with the time of copying cannot pass for one that kept the
  // original's time.
  static constexpr time_t OldTime = 1000000000;
  std::string root_;
  std::string error_;
};

TEST_F(UserInstallationTest, TheFirstStartCopiesEveryFileWithItsTimeIntoAPrivateDirectory) {
  ASSERT_TRUE(Refresh()) << error_;
  EXPECT_EQ(Stat(Mine()).st_mode & 0777, 0700u);
  EXPECT_EQ(Stat(root_ + "/home/.local").st_mode & 0777, 0700u);
  for (const char* name : {"LEXIKANT.EXE", "LEXIKANT.HLP", "VOKABEL.DAT"}) {
    const std::string copy = Mine() + "/" + name;
    EXPECT_EQ(Read(copy), Read(Disk() + "/" + name)) << name;
    EXPECT_EQ(Stat(copy).st_mtim.tv_sec, OldTime) << name;
    // The originals carry no write bit, so the copy has to add it.
    EXPECT_TRUE(Stat(copy).st_mode & S_IWUSR) << name << " must be the user's to write";
  }
  EXPECT_TRUE(Stat(Mine() + "/LEXIKANT.EXE").st_mode & S_IXUSR);
  EXPECT_FALSE(Stat(Mine() + "/VOKABEL.DAT").st_mode & S_IXUSR);
  EXPECT_EQ(std::distance(fs::directory_iterator(Mine()), fs::directory_iterator()), 3)
      << "no temporary file left behind";
}

TEST_F(UserInstallationTest, AnUpgradeRefreshesTheProgramsAndNeverTheVocabulary) {
  ASSERT_TRUE(Refresh()) << error_;
  Write(Mine() + "/VOKABEL.DAT", "my own words", OldTime + 50);
  // A program still running from the old file keeps reading the old file.
  const int running = ::open((Mine() + "/LEXIKANT.EXE").c_str(), O_RDONLY);
  ASSERT_GE(running, 0);

  Write(Disk() + "/LEXIKANT.EXE", "trainer 2", OldTime + 100, 0555);
  // The shipped vocabulary is now newer than the user's (+100 against +50) and has other bytes;
  // neither may cause an overwrite.
  Write(Disk() + "/VOKABEL.DAT", "new shipped words", OldTime + 100, 0444);
  // Same size and time as the copy but other bytes: still a change.
  Write(Disk() + "/LEXIKANT.HLP", "help 2", OldTime, 0444);
  ASSERT_TRUE(Refresh()) << error_;

  EXPECT_EQ(Read(Mine() + "/LEXIKANT.EXE"), "trainer 2");
  EXPECT_EQ(Stat(Mine() + "/LEXIKANT.EXE").st_mtim.tv_sec, OldTime + 100);
  EXPECT_EQ(Read(Mine() + "/LEXIKANT.HLP"), "help 2");
  EXPECT_EQ(Read(Mine() + "/VOKABEL.DAT"), "my own words");
  EXPECT_EQ(Stat(Mine() + "/VOKABEL.DAT").st_mtim.tv_sec, OldTime + 50);
  char old[16] = {};
  // All 9 bytes of "trainer 1" are still there only if the refresh put a new file in place of the
  // old one; writing into the old one would change what this descriptor reads. The zeroed rest of
  // the buffer ends the string.
  EXPECT_EQ(::pread(running, old, sizeof old, 0), 9);
  EXPECT_EQ(std::string(old), "trainer 1");
  ::close(running);
}

TEST_F(UserInstallationTest, AVocabularyUnderAnotherCaseIsTheUsersToo) {
  fs::create_directories(Mine());
  Write(Mine() + "/vokabel.dat", "my own words", OldTime);
  ASSERT_TRUE(Refresh()) << error_;
  // On a file system that tells case apart, the shipped file would otherwise end up as a second
  // vocabulary beside the user's.
  EXPECT_FALSE(fs::exists(Mine() + "/VOKABEL.DAT"));
  EXPECT_EQ(Read(Mine() + "/vokabel.dat"), "my own words");
}

TEST_F(UserInstallationTest, AMissingDiskOrAnUnwritableHomeIsReportedAndNothingIsMade) {
  fs::remove(Disk() + "/LEXIKANT.EXE");
  EXPECT_FALSE(Refresh());
  EXPECT_NE(error_.find("LEXIKANT.EXE"), std::string::npos) << error_;
  EXPECT_NE(error_.find("(LEXIKANT.EXE): nicht vorhanden"), std::string::npos) << error_;
  // The missing original has to be noticed before any directory is made for the user.
  EXPECT_FALSE(fs::exists(Mine()));

  Write(Disk() + "/LEXIKANT.EXE", "trainer 1", OldTime, 0555);
  fs::create_directories(root_ + "/home");
  // A plain file in the path stops the directories below it from being made even for root, whom
  // permission bits would not stop.
  Write(root_ + "/home/.local", "a file where a directory belongs", OldTime);
  EXPECT_FALSE(Refresh());
  EXPECT_NE(error_, "");
}

// A start killed while it copied left ".NAME.neuPID" behind; the next one
// takes away what a process that is gone left, and nothing else.
TEST_F(UserInstallationTest, HalfMadeCopiesOfKilledStartsAreRemovedByTheNextStart) {
  ASSERT_TRUE(Refresh()) << error_;
  // The child ends at once and is reaped below, which leaves the number of a process that is gone.
  // Without the wait it would remain a zombie, and its number would still count as existing.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = Mine() + "/.LEXIKANT.EXE.neu" + std::to_string(gone);
  // The parent process outlives this test, so its number stands for another start that is still
  // copying.
  const std::string running = Mine() + "/.LEXIKANT.HLP.neu" + std::to_string(::getppid());
  // No process number follows ".neu", so this is not the name of a half-made copy.
  const std::string users = Mine() + "/.notizen.neu";
  for (const std::string& path : {dead, running, users}) Write(path, "half", OldTime);
  ASSERT_TRUE(Refresh()) << error_;
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(running)) << "a start still running keeps its copy";
  EXPECT_TRUE(fs::exists(users));
}

TEST(LauncherMessages, CommonCausesAreToldInGermanTheRestAsTheSystemSaysThem) {
  const struct {
    int code;
    std::string text;
  } cases[] = {
      {ENOSPC, "kein Platz mehr auf dem Datenträger"},
      {EDQUOT, "kein Platz mehr auf dem Datenträger"},
      {EACCES, "keine Berechtigung"},
      {EPERM, "keine Berechtigung"},
      {EROFS, "das Dateisystem ist schreibgeschützt"},
      {ENOENT, "nicht vorhanden"},
      {EIO, std::strerror(EIO)},
  };
  for (const auto& test : cases) EXPECT_EQ(launcher::GermanCause(test.code), test.text) << test.code;
}

}  // namespace
