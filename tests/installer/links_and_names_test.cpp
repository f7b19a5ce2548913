// The installer on a Unix disk: links that lead back to the start directory
// or out of the chosen one, and names DOS keeps for its devices.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "installer/install.h"
#include "installer_scenario.h"
#include "pc/keys.h"

namespace installer_test {
namespace {

namespace k = pc::key;

void ReplaceName(InstallerScenario& s, const std::string& name) {
  s.press(k::End);
  for (int i = 0; i < 40; ++i) s.press(k::Backspace);
  s.type(name);
}

void ExpectShippedFilesUnchanged(const fs::path& dir, const std::string& label) {
  for (const auto& [name, bytes] : FixtureFiles()) {
    EXPECT_EQ(InstallerScenario::readHostFile(dir / name), bytes) << label << ": " << name;
    EXPECT_EQ(InstallerScenario::hostTime(dir / name), FixtureTime(name)) << label << ": " << name;
  }
}

TEST(InstallLinks, TheStartDirectoryReachedThroughALinkIsRefused) {
  struct Case {
    const char* label;
    bool driveB;       // choose B: (mapped through a link to C:'s directory)
    const char* name;  // typed into the directory field
  };
  const Case cases[] = {
      {"a link inside the drive that points at the disk", false, "VIA"},
      {"a link to the disk's parent on the way", false, "UP\\DISK"},
      {"a drive mapped through a link to the disk's parent", true, "DISK"},
  };
  for (const Case& c : cases) {
    InstallerScenario s;
    fs::create_directory_symlink(s.host("c/DISK"), s.host("c/VIA"));
    fs::create_directory_symlink(s.host("c"), s.host("c/UP"));
    fs::remove(s.host("b"));
    fs::create_directory_symlink(s.host("c"), s.host("b"));
    s.press(k::Enter);
    if (c.driveB) s.press(k::ShiftTab);
    s.press(k::Enter);
    ReplaceName(s, c.name);
    s.press(k::Enter);
    s.press(k::Enter);  // OK on the message
    ASSERT_TRUE(s.runInstaller()) << c.label;
    EXPECT_TRUE(s.anyFrameContains("Lexikant kann sich nicht in das selbe Verzeichnis kopieren!")) << c.label;
    EXPECT_TRUE(s.contains("Einrichten im Verzeichnis:")) << c.label << s.dump();
    EXPECT_FALSE(s.anyFrameContains("Kopiere")) << c.label;
    ExpectShippedFilesUnchanged(s.host("c/DISK"), c.label);
  }
}

TEST(InstallLinks, ATargetThatIsTheSourceItselfIsNeverOpenedForWriting) {
  // A hard link in the target directory is the source file under a second
  // name: the directories differ, the file does not.
  InstallerScenario s;
  fs::create_directories(s.host("c/LEXIKANT"));
  fs::create_hard_link(s.host("c/DISK/LX.HLP"), s.host("c/LEXIKANT/LX.HLP"));
  s.press(k::Enter);
  s.press(k::Enter);
  s.press(k::Enter);
  s.press(k::Enter);  // OK on the message
  EXPECT_FALSE(s.runInstaller());
  EXPECT_TRUE(s.anyFrameContains("Unbekannter Fehler  55 aufgetreten"));
  EXPECT_EQ(s.status, 1);
  ExpectShippedFilesUnchanged(s.host("c/DISK"), "hard link");
}

TEST(InstallLinks, LinksInTheTargetAreReplacedAndWhatTheyPointAtStaysAsItWas) {
  InstallerScenario s;
  const fs::path outside = s.host("elsewhere");
  fs::create_directories(outside);
  fs::create_directories(s.host("c/LEXIKANT"));
  InstallerScenario::writeHostFile(outside / "victim.txt", "nicht anfassen");
  InstallerScenario::writeHostFile(outside / "linked.txt", "auch nicht");
  const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  ::utimensat(AT_FDCWD, (outside / "victim.txt").c_str(), old, 0);
  ::utimensat(AT_FDCWD, (outside / "linked.txt").c_str(), old, 0);
  fs::create_symlink(outside / "victim.txt", s.host("c/LEXIKANT/LEXIKANT.ICO"));
  fs::create_symlink(outside / "new.txt", s.host("c/LEXIKANT/READ.ME"));  // leads nowhere yet
  fs::create_hard_link(outside / "linked.txt", s.host("c/LEXIKANT/VOKABEL.DAT"));
  s.press(k::Enter);
  s.press(k::Enter);
  s.press(k::Enter);
  s.press(k::Esc);  // ends in the final menu
  EXPECT_FALSE(s.runInstaller());
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(InstallerScenario::readHostFile(outside / "victim.txt"), "nicht anfassen");
  EXPECT_EQ(InstallerScenario::hostTime(outside / "victim.txt"), 1000000000);
  EXPECT_EQ(InstallerScenario::readHostFile(outside / "linked.txt"), "auch nicht");
  EXPECT_EQ(InstallerScenario::hostTime(outside / "linked.txt"), 1000000000);
  EXPECT_FALSE(fs::exists(fs::symlink_status(outside / "new.txt")));
  for (const char* name : {"LEXIKANT.ICO", "READ.ME", "VOKABEL.DAT"}) {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(s.host("c/LEXIKANT") / name))) << name;
  }
  ExpectShippedFilesUnchanged(s.host("c/LEXIKANT"), "installed");
}

TEST(InstallNames, NamesDosKeepsForDevicesOrCannotHoldAreNotMade) {
  // As with any directory that cannot be made, the error handler reports the
  // failure and the installation ends.
  const char* const names[] = {"CON",      "con.txt", "Prn", "AUX",  "NUL", "COM1", "COM4", "LPT1", "LPT3",
                               "neu\\nul", "A*B",     "A?B", "A\"B", "A<B", "A>B",  "A|B",  "A:B"};
  for (const std::string name : names) {
    InstallerScenario s;
    s.press(k::Enter);
    s.press(k::Enter);
    ReplaceName(s, name);
    s.press(k::Enter);
    s.press(k::Enter);  // OK on the message
    EXPECT_FALSE(s.runInstaller()) << name;
    EXPECT_TRUE(s.anyFrameContains("Unbekannter Fehler  75 aufgetreten")) << name << s.dump();
    EXPECT_FALSE(s.anyFrameContains("Kopiere")) << name;
    std::vector<std::string> made;
    for (const auto& entry : fs::recursive_directory_iterator(s.host("c")))
      if (entry.path().filename() != "DISK" && entry.path().parent_path().filename() != "DISK")
        made.push_back(entry.path().lexically_relative(s.host("c")).string());
    // Only the level before a refused one is made ("neu\nul" leaves NEU).
    const std::vector<std::string> expected =
        name == "neu\\nul" ? std::vector<std::string>{"NEU"} : std::vector<std::string>{};
    EXPECT_EQ(made, expected) << name;
  }
}

}  // namespace
}  // namespace installer_test
