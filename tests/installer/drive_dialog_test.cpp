// The drive dialog: which drives are offered, readiness and free space.
#include <gtest/gtest.h>

#include "installer/install.h"
#include "installer_scenario.h"
#include "pc/keys.h"

namespace installer_test {
namespace {

namespace k = pc::key;

// The drive window is centred: 11 x 50 at row 7, column 16; its buttons
// stand in window row 4 from column 2, eight columns apart.
constexpr int ButtonRow = 7 + 4;
int ButtonCol(int k) { return 16 + 2 + 8 * (k - 1); }

TEST(InstallDrives, OffersAToFWithCFocusedAndCancelAfterTheDrives) {
  InstallerScenario s;
  s.press(k::Enter);  // welcome
  ASSERT_TRUE(s.runInstaller());
  EXPECT_EQ(s.text(ButtonRow, ButtonCol(1), 4), " A: ") << s.dump();
  EXPECT_EQ(s.text(ButtonRow, ButtonCol(2), 4), " B: ");
  EXPECT_EQ(s.text(ButtonRow, ButtonCol(3), 4), " C: ");
  EXPECT_EQ(s.text(ButtonRow, ButtonCol(4), 4), "    ");
  EXPECT_FALSE(s.contains("G:")) << "drives beyond F: are never offered";
  EXPECT_EQ(installer::State().DriveList, (std::vector<std::string>{"A:", "B:", "C:"}));

  InstallerScenario t;
  t.press(k::Enter);
  t.press(k::Tab);  // from C:, the third control, to the fourth
  t.press(k::Enter);
  ASSERT_TRUE(t.runInstaller());
  EXPECT_TRUE(t.contains("Lexikant wurde noch nicht vollständig eingerichtet."_cp)) << t.dump();
}

TEST(InstallDrives, EnterChoosesTheFocusedC) {
  InstallerScenario s;
  s.press(k::Enter);
  s.press(k::Enter);
  ASSERT_TRUE(s.runInstaller());
  EXPECT_EQ(installer::State().TargetDrive, "C:");
  EXPECT_TRUE(s.contains("Einrichten im Verzeichnis:")) << s.dump();
}

TEST(InstallDrives, NotReadyDriveKeepsTheDriveDialog) {
  InstallerScenario s;
  s.press(k::Enter);
  s.press(k::ShiftTab);
  s.press(k::ShiftTab);  // A:, whose directory is missing
  s.press(k::Enter);
  s.press(k::Enter);  // OK on the message
  ASSERT_TRUE(s.runInstaller());
  EXPECT_TRUE(s.anyFrameContains("Laufwerk A: nicht OK !"));
  EXPECT_TRUE(s.anyFrameContains("Bitte machen Sie das Laufwerk bereit."));
  EXPECT_TRUE(s.contains("Einrichten auf Laufwerk:")) << s.dump();
  EXPECT_FALSE(s.anyFrameContains("Einrichten im Verzeichnis:"));
}

TEST(InstallDrives, FreeSpaceMustReachTheSumOfTheFiles) {
  struct Case {
    std::int64_t offset;     // free bytes relative to the sum
    std::uint64_t absolute;  // or a fixed figure
    bool enough;
  };
  const Case cases[] = {
      {0, 0, true},
      {-1, 0, false},
      // Larger than 32 bits, and its low 32 bits alone would be too little.
      {0, (1ull << 32) + 10, true},
  };
  for (const Case& c : cases) {
    InstallerScenario s;
    s.freeBytes = c.absolute ? c.absolute : static_cast<std::uint64_t>(s.shippedBytes() + c.offset);
    s.press(k::Enter);
    s.press(k::Enter);
    ASSERT_TRUE(s.runInstaller());
    const std::string label = "free " + std::to_string(*s.freeBytes);
    EXPECT_EQ(installer::State().RequiredBytes, s.shippedBytes());
    EXPECT_EQ(s.contains("Einrichten im Verzeichnis:"), c.enough) << label << s.dump();
    EXPECT_EQ(s.contains("Auf Laufwerk C: ist nicht genügend Platz!"_cp), !c.enough) << label;
    EXPECT_EQ(s.contains("Schaffen Sie Platz oder wählen sie ein anderes Laufwerk."_cp), !c.enough) << label;
  }
}

}  // namespace
}  // namespace installer_test
