// The directory dialog's rules and the creation of the target path.
#include <gtest/gtest.h>

#include "installer/install.h"
#include "installer_scenario.h"
#include "pc/keys.h"

namespace installer_test {
namespace {

namespace k = pc::key;

// Queues the keys that empty the name field and type a new name. Nothing is handled until the
// installer runs, so call it after queuing the keys that lead to the directory dialog. End comes
// first because Backspace deletes to the left of the cursor; 40 presses clear a preset name of up
// to 40 characters, and the surplus ones must have no effect on an empty field.
void ReplaceName(InstallerScenario& s, const std::string& name) {
  s.press(k::End);
  for (int i = 0; i < 40; ++i) s.press(k::Backspace);
  s.type(name);
}

TEST(InstallDirectory, EmptyNameIsRefusedAndTheDialogComesBack) {
  InstallerScenario s;
  s.press(k::Enter);
  s.press(k::Enter);
  // Blanks alone must count as an empty name.
  ReplaceName(s, "   ");
  s.press(k::Enter);
  s.press(k::Enter);  // OK on the message
  // True means the keys ran out while the installer still waits, here in the directory dialog that
  // came back.
  ASSERT_TRUE(s.runInstaller());
  EXPECT_TRUE(s.anyFrameContains("Richte grundsätzlich in KEIN Hauptverzeichnis ein!"_cp));
  EXPECT_TRUE(s.anyFrameContains("Geben Sie einen Verzeichnisnamen ein."));
  EXPECT_TRUE(s.contains("Einrichten im Verzeichnis:")) << s.dump();
  EXPECT_TRUE(installer::State().TargetPath.empty());
}

TEST(InstallDirectory, NamesThatLeadToTheRootAreRefusedLikeAnEmptyOne) {
  // "neu\.." goes down one level and up again, so it ends in the root without looking like it.
  for (const std::string name : {"\\", "\\\\", "..", ".", "neu\\..", "/"}) {
    InstallerScenario s;
    s.press(k::Enter);
    s.press(k::Enter);
    ReplaceName(s, name);
    s.press(k::Enter);
    s.press(k::Enter);  // OK on the message
    ASSERT_TRUE(s.runInstaller()) << name;
    EXPECT_TRUE(s.anyFrameContains("Richte grundsätzlich in KEIN Hauptverzeichnis ein!"_cp)) << name;
    EXPECT_TRUE(s.contains("Einrichten im Verzeichnis:")) << name << s.dump();
    EXPECT_FALSE(s.anyFrameContains("Kopiere")) << name;
    // A copy into the root would have left this file directly in C:.
    EXPECT_FALSE(fs::exists(s.host("c/LEXIKANT.ICO"))) << name;
  }
}

TEST(InstallDirectory, TheStartDirectoryIsRefusedUnderAnySpelling) {
  for (const std::string name : {"LEXIKANT", "lexikant", "..\\LEXIKANT", "LEXIKANT\\"}) {
    InstallerScenario s;
    s.fillWithShippedFiles(s.host("c/LEXIKANT"));
    s.startIn("C:\\LEXIKANT");
    s.press(k::Enter);
    s.press(k::Enter);
    ReplaceName(s, name);
    s.press(k::Enter);
    s.press(k::Enter);  // OK on the message
    ASSERT_TRUE(s.runInstaller());
    EXPECT_TRUE(s.anyFrameContains("Lexikant kann sich nicht in das selbe Verzeichnis kopieren!")) << name;
    EXPECT_TRUE(s.anyFrameContains("Geben Sie einen neuen Verzeichnisnamen ein.")) << name;
    EXPECT_TRUE(s.contains("Einrichten im Verzeichnis:")) << name << s.dump();
    EXPECT_FALSE(s.anyFrameContains("Kopiere")) << name;
    // Copying a file onto itself could truncate it, so the source's contents are checked besides
    // the message.
    EXPECT_EQ(InstallerScenario::readHostFile(s.host("c/LEXIKANT/LX.HLP")), FixtureFiles()["LX.HLP"]);
  }
}

TEST(InstallDirectory, SameNameOnAnotherDriveIsAccepted) {
  InstallerScenario s;
  s.fillWithShippedFiles(s.host("c/LEXIKANT"));
  s.startIn("C:\\LEXIKANT");
  s.press(k::Enter);
  s.press(k::ShiftTab);  // B:
  s.press(k::Enter);
  // Accepts the preset name LEXIKANT, which equals the start directory's name; the drive alone
  // makes the target a different directory.
  s.press(k::Enter);
  ASSERT_TRUE(s.runInstaller());
  EXPECT_TRUE(s.contains("Fertig !")) << s.dump();
  EXPECT_EQ(installer::State().TargetPath, "B:\\LEXIKANT\\");
  EXPECT_EQ(InstallerScenario::readHostFile(s.host("b/LEXIKANT/LX.HLP")), FixtureFiles()["LX.HLP"]);
}

TEST(InstallDirectory, EveryMissingLevelIsMadeAndTabAcceptsTheName) {
  InstallerScenario s;
  // NEU exists beforehand with a file in it, so only SUB has to be made and the existing level
  // must keep its contents.
  fs::create_directories(s.host("c/NEU"));
  InstallerScenario::writeHostFile(s.host("c/NEU/ALT.TXT"), "bleibt");
  s.press(k::Enter);
  s.press(k::Enter);
  ReplaceName(s, "neu\\sub");
  s.press(k::Tab);
  ASSERT_TRUE(s.runInstaller());
  EXPECT_EQ(installer::State().TargetPath, "C:\\NEU\\SUB\\");
  EXPECT_TRUE(s.contains("CD C:\\NEU\\SUB  [ENTER]")) << s.dump();
  EXPECT_EQ(InstallerScenario::readHostFile(s.host("c/NEU/ALT.TXT")), "bleibt");
  for (const auto& [name, bytes] : FixtureFiles())
    EXPECT_EQ(InstallerScenario::readHostFile(s.host("c/NEU/SUB") / name), bytes) << name;
}

TEST(InstallDirectory, UpperCaseRuleCoversTheGermanLetters) {
  // ß stays as it is, like the digit, the blanks and the backslash.
  EXPECT_EQ(installer::UpperCase("wörter äöü é ñ å ç ß 1\\x"_cp), "WÖRTER ÄÖÜ É Ñ Å Ç ß 1\\X"_cp);
}

}  // namespace
}  // namespace installer_test
