// The main loop's dispatch: hot keys, menu items by keyboard and mouse, the
// help items and the Info box; every path comes back to the menu bar.
#include <gtest/gtest.h>

#include <vector>

#include "pc/keys.h"
#include "spine_screen.h"
#include "trainer/trainer.h"
#include "trainer_fixture.h"
#include "tui/kit.h"

namespace trainer_test {
namespace {

namespace key = pc::key;

// Sends keys and clicks through the main loop and checks which window, help page or status line
// results. Events are queued first; run() then starts the trainer from the beginning and comes
// back when the script is used up, leaving the screen as it stood at that moment. To look at a
// window and also at the return from it, a test runs twice, the second time with the closing key
// added, and calls KIT_Init in between.
class MainMenu : public TrainerFixture {
 protected:
  void SetUp() override {
    // Three records fit in one block, which gives the " 1- 1" that expectBackAtTheMenu looks for.
    writeVocabulary(3);
    // Both files hold every topic, so a page also tells which file it came from.
    // Named first: clang 14 crashes on a _cp literal inside this initialiser list.
    const std::string helpOnHelp = "Hilfe über Hilfe"_cp;
    const std::vector<std::string> topics = {"Lexikant-Hilfe", helpOnHelp, "In eigener Sache", "ende"};
    writeHelpFile("LEXIKANT.HLP", topics);
    writeHelpFile("LX.HLP", topics);
  }

  void pressAll(const std::vector<std::uint16_t>& keys) {
    for (const std::uint16_t k : keys) press(k);
  }

  // Where a text stands on the screen now (1-based), for clicking it.
  std::pair<int, int> find(const std::string& cp437) const {
    for (int r = 1; r <= pc::ScreenRows; ++r) {
      const auto at = row(r).find(cp437);
      // find counts from 0 and the screen helpers from 1. Texts are cp437 with one byte per
      // column, so a byte offset is also a column offset.
      if (at != std::string::npos) return {r, static_cast<int>(at) + 1};
    }
    ADD_FAILURE() << "not on the screen: " << cp437 << dump();
    // A usable position lets the caller go on after the recorded failure; callers that need a real
    // hit must check the row themselves.
    return {1, 1};
  }

  // The bare desktop shows that no window or opened menu still covers rows 2 to 24, and the window
  // depth shows that none is left open without being visible.
  void expectBackAtTheMenu() {
    EXPECT_FALSE(ended());
    EXPECT_EQ(row(25), MainStatusRow(" 1- 1")) << dump();
    EXPECT_TRUE(ShowsBareDesktop(tui::KIT_Screen())) << dump();
    EXPECT_EQ(tui::KIT_WindowDepth(), 0);
  }
};

TEST_F(MainMenu, HelpByKeyAndByMenu) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;
    const char* topic;
  };
  const Case cases[] = {
      {"F1", {key::F1}, "Lexikant-Hilfe"},
      {"Hilfe, first item", {key::Alt('h'), key::Enter}, "Lexikant-Hilfe"},
      {"Hilfe, past the separator", {key::Alt('h'), key::Down, key::Enter}, "Hilfe über Hilfe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tui::KIT_Init(console, clock, speaker);
    pressAll(c.keys);
    // The table holds UTF-8 literals, but the screen and the topic names are cp437, so "über" has
    // to be converted before it can match.
    const std::string page = HelpPageLine("LEXIKANT.HLP", pc::Utf8ToCp437(c.topic).value());
    EXPECT_FALSE(run());
    EXPECT_TRUE(contains(page)) << dump();
    press(key::Esc);  // closes the help window
    tui::KIT_Init(console, clock, speaker);
    pressAll(c.keys);
    press(key::Esc);
    EXPECT_FALSE(run());
    expectBackAtTheMenu();
  }
}

TEST_F(MainMenu, FeaturesStartFromHotKeysAndItems) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;
    const char* windowTitle;
  };
  // The Vokabeln menu opens on its first item, Einstellungen, since Enter alone starts it. Up from
  // there wraps to the bottom, so three Ups reach Suchen from below.
  const Case cases[] = {
      {"F2", {key::F2}, " Lernen "},
      {"F3", {key::F3}, " Abfragen "},
      {"Einstellungen", {key::Alt('v'), key::Enter}, " Einstellungen "},
      {"Lernen, past the separator", {key::Alt('v'), key::Down, key::Enter}, " Lernen "},
      {"Abfragen", {key::Alt('v'), key::Down, key::Down, key::Enter}, " Abfragen "},
      {"F4", {key::F4}, " Suchen "},
      {"Suchen", {key::Alt('v'), key::Up, key::Up, key::Up, key::Enter}, " Suchen "},
      {"Editieren by hot letter", {key::Alt('v'), key::Char('d')}, " Editieren "},
      {"Liste by hot letter", {key::Alt('v'), key::Char('i')}, " Liste "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tui::KIT_Init(console, clock, speaker);
    pressAll(c.keys);
    EXPECT_FALSE(run());
    // Each script stops inside the feature, so its title is still on the final screen.
    EXPECT_TRUE(contains(c.windowTitle)) << dump();
  }
}

TEST_F(MainMenu, StatusLineShowsTheDirectionChosenInTheSettings) {
  // Einstellungen, "Dt./Fremd", leave the dialog.
  pressAll({key::Alt('v'), key::Enter, key::Alt('d'), key::Esc});
  EXPECT_FALSE(run());
  EXPECT_EQ(trainer::State().Direction, vocab::GermanToForeign);
  const std::string mode = "Modus: D/F  Vokabelblock:";
  // The mode text starts at offset 46: 26 characters of prompt and 20 blanks come before it.
  EXPECT_EQ(row(25).substr(46, mode.size()), mode) << dump();
  // Only the first 46 characters are compared, because MainStatusRow defaults to "F/D" and would
  // differ after them.
  EXPECT_EQ(row(25).substr(0, 46), MainStatusRow("").substr(0, 46));
}

TEST_F(MainMenu, InfoBoxThenBackToTheMenu) {
  pressAll({key::Alt('p'), key::Enter});
  EXPECT_FALSE(run());
  EXPECT_TRUE(contains(" Info ")) << dump();
  EXPECT_TRUE(contains("Lexikant 2.2   ")) << dump();  // the first line, inside the box
  EXPECT_TRUE(contains("Der Vokabeltrainer für Fremdsprachen"_cp)) << dump();
  // In cp437 the "ä" is one byte, so the text is exactly 43 characters long.
  EXPECT_EQ(row(25).substr(0, 43), " Betätigen Sie das OK-Feld um fortzufahren "_cp) << dump();

  tui::KIT_Init(console, clock, speaker);
  // The second Enter presses OK in the box that the first one opened.
  pressAll({key::Alt('p'), key::Enter, key::Enter});
  EXPECT_FALSE(run());
  expectBackAtTheMenu();
}

TEST_F(MainMenu, InfoBoxHilfeShowsInEigenerSacheOnce) {
  pressAll({key::Alt('p'), key::Enter, key::F1});
  EXPECT_FALSE(run());
  EXPECT_TRUE(contains(HelpPageLine("LEXIKANT.HLP", "In eigener Sache"))) << dump();

  tui::KIT_Init(console, clock, speaker);
  pressAll({key::Alt('p'), key::Enter, key::F1, key::Esc});
  EXPECT_FALSE(run());
  expectBackAtTheMenu();  // the box does not come back after the help
}

TEST_F(MainMenu, MouseOpensTheMenuAndChoosesAnItem) {
  // The title "Lexikant 2.2" takes 12 columns and four blanks follow, so "Programm" begins in
  // column 17.
  click(1, 17);  // "Programm"
  EXPECT_FALSE(run());
  const auto [infoRow, infoCol] = find("Info");
  // Row 1 is what find returns when the text is missing; stopping here avoids clicking the menu
  // bar by mistake.
  ASSERT_GT(infoRow, 1);

  tui::KIT_Init(console, clock, speaker);
  // This run begins at start-up again with the menu closed, so the menu has to be opened before
  // the item can be clicked.
  click(1, 17);
  click(infoRow, infoCol);
  EXPECT_FALSE(run());
  EXPECT_TRUE(contains("Der Vokabeltrainer für Fremdsprachen"_cp)) << dump();
}

}  // namespace
}  // namespace trainer_test
