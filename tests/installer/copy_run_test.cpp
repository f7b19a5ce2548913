// Copying: chunks, the progress panel, dates and times, restarts.
#include <gtest/gtest.h>

#include "dos/files.h"
#include "installer/install.h"
#include "installer_scenario.h"
#include "pc/keys.h"

namespace installer_test {
namespace {

namespace k = pc::key;

// Welcome, drive C:, directory LEXIKANT, then Esc in the final menu.
void QueueInstall(InstallerScenario& s, bool endInFinalMenu = true) {
  // The keys are queued before the run starts, so their number and order must match the dialogs.
  s.press(k::Enter);
  s.press(k::Enter);
  s.press(k::Enter);
  // Pass false when other keys have to come before the final menu.
  if (endInFinalMenu) s.press(k::Esc);
}

TEST(CopyPlan, ChunksOf4096ThenTheRest) {
  struct Case {
    std::int64_t length, chunks;
    std::size_t rest;
  };
  // Up to 4096 bytes go over as a rest alone, so 4096 itself gives no chunk. Above that, full
  // chunks come first and the rest may be 0, as with 8192; 12289 is 3 * 4096 + 1.
  const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {4096, 0, 4096}, {4097, 1, 1}, {8192, 2, 0}, {12289, 3, 1}};
  for (const Case& c : cases) {
    const installer::CopyPlan plan = installer::PlanCopy(c.length);
    EXPECT_EQ(plan.chunks, c.chunks) << c.length;
    EXPECT_EQ(plan.rest, c.rest) << c.length;
  }
}

TEST(CopyRun, EveryFileArrivesWithItsBytesTimeAndDate) {
  InstallerScenario s;
  // An older copy in the target is replaced without a question.
  fs::create_directories(s.host("c/LEXIKANT"));
  InstallerScenario::writeHostFile(s.host("c/LEXIKANT/VOKABEL.DAT"), std::string(5000, 'x'));
  QueueInstall(s);
  // False means the installer ended by itself; true, as in the test with the long target, that it
  // was still waiting for a key.
  EXPECT_FALSE(s.runInstaller());
  EXPECT_EQ(s.status, 0);
  for (const auto& [name, bytes] : FixtureFiles()) {
    const fs::path copy = s.host("c/LEXIKANT") / name;
    EXPECT_EQ(InstallerScenario::readHostFile(copy), bytes) << name;
    EXPECT_EQ(InstallerScenario::hostTime(copy), FixtureTime(name)) << name;
  }
  EXPECT_FALSE(s.anyFrameContains("Frage")) << "Esc in the final menu asks nothing";
  EXPECT_EQ(s.text(1, 1, 80), std::string(80, ' '));
  // Two pauses of half a second per file.
  EXPECT_EQ(s.clock.pauses, std::vector<double>(16, 0.5 * pc::TicksPerSecond));
}

TEST(CopyRun, CopiesFromAReadOnlyDiskAreTheOwnersToWriteAndProgramsStayRunnable) {
  InstallerScenario s;
  for (const auto& [name, bytes] : FixtureFiles()) {
    const bool program = name.ends_with(".EXE");
    // No file on the disk may be written to, so a copy that simply took over the mode would fail
    // the owner_write check below.
    fs::permissions(s.host("c/DISK") / name, program ? fs::perms(0555) : fs::perms(0444));
  }
  QueueInstall(s);
  EXPECT_FALSE(s.runInstaller());
  EXPECT_EQ(s.status, 0);
  for (const auto& [name, bytes] : FixtureFiles()) {
    const fs::perms mode = fs::status(s.host("c/LEXIKANT") / name).permissions();
    EXPECT_NE(mode & fs::perms::owner_write, fs::perms::none) << name;
    EXPECT_EQ(mode & fs::perms::owner_exec, name.ends_with(".EXE") ? fs::perms::owner_exec : fs::perms::none)
        << name;
  }
}

// Per file, the distinct states of the file bar: its percentage and the
// number of cells filled.
std::vector<std::pair<std::string, int>> FileBarStates(const InstallerScenario& s, const std::string& name) {
  std::vector<std::pair<std::string, int>> states;
  for (const pc::Screen* frame : s.copyFramesOf(name)) {
    std::pair<std::string, int> state{FrameText(*frame, 10, 37, 4), BarCells(*frame, 10, 0xF0)};
    // Compares with the previous state alone: repeated frames fold into one, while a bar that fell
    // back would add another entry.
    if (states.empty() || states.back() != state) states.push_back(state);
  }
  return states;
}

TEST(CopyRun, FileBarStartsAtOneCellAndGrowsPerChunk) {
  InstallerScenario s;
  QueueInstall(s);
  EXPECT_FALSE(s.runInstaller());
  using States = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(FileBarStates(s, "LEXIKANT.ICO"), (States{{"  0%", 1}, {"100%", 50}}));  // 4096: one piece
  // After 4096 of 4097 bytes the percentage rounds 99.98 up to 100, while the bar cuts 49.99 cells
  // down to 49. The last byte fills cell 50.
  EXPECT_EQ(FileBarStates(s, "LEXIKANT.HLP"), (States{{"  0%", 1}, {"100%", 49}, {"100%", 50}}));  // 4097
  EXPECT_EQ(FileBarStates(s, "LX.HLP"), (States{{"  0%", 1}, {" 50%", 25}, {"100%", 50}}));        // 8192

  // Row 10 shows the current file, row 15 the total, which is complete once this last file is
  // copied.
  const auto last = s.copyFramesOf("LEXIKANT.EXE").back();
  EXPECT_EQ(FrameText(*last, 15, 37, 4), "100%");
  EXPECT_EQ(BarCells(*last, 15, 0x28), 50);
  EXPECT_EQ(FrameText(*last, 13, 13, 13), "Installation:");
  EXPECT_EQ(FrameText(*last, 8, 13, 53), "Kopiere LEXIKANT.EXE nach C:\\LEXIKANT\\LEXIKANT.EXE   ");
  const auto first = s.copyFramesOf("LEXIKANT.ICO").front();
  EXPECT_EQ(FrameText(*first, 15, 37, 4), "  0%");
  EXPECT_EQ(BarCells(*first, 15, 0x28), 1);
  EXPECT_NE(FrameText(*first, 6, 12, 54).find("Lexikant-Install"), std::string::npos);
  // cell() counts from 0 and FrameText from 1, so this is row 6, column 12, where the title text
  // was read.
  EXPECT_EQ(first->cell(5, 11).attr, 0x57) << "title bar";
}

TEST(CopyRun, LongTargetTextIsCutAtThePanelAndEmptyFileShowsComplete) {
  InstallerScenario s;
  InstallerScenario::writeHostFile(s.host("c/DISK/LEXIKANT.ICO"), "");
  const std::string dir = "SEHR\\LANGER\\PFAD\\BIS\\ZUM\\ZIEL";
  s.press(k::Enter);
  s.press(k::Enter);
  s.press(k::End);
  // Eight Backspaces remove the proposed name LEXIKANT.
  for (int i = 0; i < 8; ++i) s.press(k::Backspace);
  s.type(dir);
  s.press(k::Enter);
  // No Esc was queued, so the run stops while the final menu waits.
  ASSERT_TRUE(s.runInstaller());
  const std::string text = "Kopiere LEXIKANT.ICO nach C:\\" + dir + "\\LEXIKANT.ICO";
  // The text has 29 + 29 + 13 = 71 characters. One that fitted would prove nothing about the cut.
  ASSERT_GT(text.size(), 53u);
  const auto frames = s.copyFramesOf("LEXIKANT.ICO");
  ASSERT_FALSE(frames.empty());
  for (const pc::Screen* frame : frames) {
    EXPECT_EQ(FrameText(*frame, 8, 13, 53), text.substr(0, 53));
    // The text fills columns 13 to 65, so an uncut one would overwrite the frame in column 66.
    EXPECT_EQ(FrameText(*frame, 8, 66, 1), FrameText(*frame, 7, 66, 1)) << "the right frame stays";
  }
  // An empty file has no bytes to advance the bar, yet it must end full.
  EXPECT_EQ(FrameText(*frames.back(), 10, 37, 4), "100%");
  EXPECT_EQ(BarCells(*frames.back(), 10, 0xF0), 50);
  EXPECT_EQ(InstallerScenario::readHostFile(s.host("c/SEHR/LANGER/PFAD/BIS/ZUM/ZIEL/LEXIKANT.ICO")), "");
}

TEST(CopyRun, AccessDeniedRestartsFromDriveDetectionWithTheTotalAtZero) {
  InstallerScenario s;
  dos::FailWriteAfter(4, 70);  // the last piece of LEXIKANT.HLP
  QueueInstall(s, false);
  s.press(k::Enter);  // OK on "Zugriff verweigert"
  // Two Enters here against three in QueueInstall: the restart goes back to the choice of drive,
  // not to the welcome.
  s.press(k::Enter);  // C: again
  s.press(k::Enter);  // LEXIKANT again
  s.press(k::Esc);
  EXPECT_FALSE(s.runInstaller());
  EXPECT_EQ(s.status, 0);

  // The frames of the second run start after the message.
  std::size_t message = 0;
  // Keeps the last frame that shows the message, so what follows belongs to the second run.
  for (std::size_t i = 0; i < s.console.frames.size(); ++i)
    if (FrameContains(s.console.frames[i], "Zugriff verweigert")) message = i;
  ASSERT_GT(message, 0u);
  std::vector<std::string> totals;
  for (std::size_t i = message + 1; i < s.console.frames.size(); ++i) {
    const pc::Screen& f = s.console.frames[i];
    // Row 8 tells the progress panel from the dialogs that come before and after it.
    if (FrameText(f, 8, 13, 8) == "Kopiere ") totals.push_back(FrameText(f, 15, 37, 4));
  }
  ASSERT_FALSE(totals.empty());
  // A total carried over from the first run would include the bytes copied before the failure.
  EXPECT_EQ(totals.front(), "  0%");
  EXPECT_EQ(totals.back(), "100%");
  EXPECT_TRUE(s.anyFrameContains("Vermutlich ist das Laufwerk schreibgeschützt!"_cp));
  EXPECT_TRUE(s.anyFrameContains("Einrichten auf Laufwerk:"));
  for (const auto& [name, bytes] : FixtureFiles())
    EXPECT_EQ(InstallerScenario::readHostFile(s.host("c/LEXIKANT") / name), bytes) << name;
}

}  // namespace
}  // namespace installer_test
