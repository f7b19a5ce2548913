// The help the build ships, opened from the trainer's main menu: F1 shows its
// page "Lexikant-Hilfe", a link leads on and Alt+F1 comes back.
#include <gtest/gtest.h>

#include <filesystem>

#include "pc/keys.h"
#include "trainer_fixture.h"
#include "tui/help_window.h"
#include "tui/kit.h"

namespace trainer_test {
namespace {

namespace key = pc::key;

class ShippedHelp : public TrainerFixture {
 protected:
  void SetUp() override {
    writeVocabulary(3);
    ASSERT_TRUE(std::filesystem::exists(hostFile("LEXIKANT.HLP"))) << "the build compiles the help files first";
  }

  // Runs the trainer from its start on these keys, as a user would press them.
  void runWith(const std::vector<std::uint16_t>& keys) {
    tui::KIT_Init(console, clock, speaker);
    tui::ResetHelpHistory();
    console.queue.clear();
    for (const std::uint16_t k : keys) press(k);
    EXPECT_FALSE(run());
  }

  // The help window's page title, centred in the row below its frame line.
  std::string pageTitle() const {
    const std::string line = text(3, 10, 62);
    const auto first = line.find_first_not_of(' ');
    return first == std::string::npos ? "" : line.substr(first, line.find_last_not_of(' ') - first + 1);
  }

  // The attribute of a text's first cell inside the help window's text rows.
  int attrOf(const std::string& cp437) const {
    for (int r = 4; r <= 19; ++r) {
      const auto at = text(r, 11, 60).find(cp437);
      if (at != std::string::npos) return attr(r, 11 + static_cast<int>(at));
    }
    return -1;
  }
};

TEST_F(ShippedHelp, F1ShowsLexikantHilfeALinkLeadsOnAndAltF1ComesBack) {
  runWith({key::F1});
  EXPECT_EQ(text(2, 37, 7), " Hilfe ") << dump();
  EXPECT_EQ(pageTitle(), "Lexikant-Hilfe") << dump();
  // The first link in view is chosen at once.
  EXPECT_EQ(attrOf("Vokabelblöcke"_cp), tui::KIT_HelpColors().linkFocus) << dump();

  runWith({key::F1, key::Tab, key::Enter});
  EXPECT_EQ(pageTitle(), "Einstellungen") << dump();

  runWith({key::F1, key::Tab, key::Enter, key::AltF1});
  EXPECT_EQ(pageTitle(), "Lexikant-Hilfe") << dump();
  EXPECT_EQ(attrOf("Einstellungen"), tui::KIT_HelpColors().linkFocus) << dump();
  EXPECT_EQ(attrOf("Vokabelblöcke"_cp), tui::KIT_HelpColors().link) << dump();

  runWith({key::F1, key::Tab, key::Enter, key::AltF1, key::Esc});
  EXPECT_EQ(tui::KIT_WindowDepth(), 0);
  EXPECT_NE(text(2, 37, 7), " Hilfe ") << dump();
  EXPECT_NE(row(25).find("Bitte Menüpunkt auswählen"_cp), std::string::npos) << dump();
}

}  // namespace
}  // namespace trainer_test
