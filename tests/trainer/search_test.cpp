// The search: the prompt, the one pass over the whole file ignoring case by
// the program's upper-case rule, the hit list in the list window, and the
// box when nothing is found.
#include "trainer/search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "list_fixture.h"
#include "trainer/list_window.h"
#include "trainer/trainer.h"
#include "tui/kit.h"

namespace trainer_test {
namespace {

namespace key = pc::key;

// The search window: 10 x 45, centred at row 7, column 18.
constexpr int SearchTop = 7, SearchLeft = 18;

class SearchScenario : public ListScenario {
 protected:
  void search(const std::string& term, std::uint16_t leave = key::Enter) {
    press(key::F4);
    type(term);
    press(leave);
  }
  // The hit list as the list window holds it.
  static std::vector<std::string> hits() {
    std::vector<std::string> found;
    for (std::size_t i = 2; i < trainer::ListLines.size() && !trainer::ListLines[i].empty(); ++i)
      found.push_back(trainer::ListLines[i]);
    return found;
  }
  static std::string heading() { return trainer::ListLines.empty() ? std::string() : trainer::ListLines[0]; }
};

const std::vector<VocabularyPair> Words = {
    {"house", "das Haus"},               // 1
    {"mouse", "die Maus"},               // 2
    {"anger", "der \x8Erger"},           // 3  der Ärger
    {"caf\x82", "das Kaffeehaus"},       // 4  café
    {"men", "die M\x84nner"},            // 5  die Männer
    {"CAF\x90 AU LAIT", "Milchkaffee"},  // 6  CAFÉ AU LAIT
    {"street",
     "die Stra\xE1"
     "e"},                       // 7  die Straße
    {"Strasse", "die Strasse"},  // 8
    {"test", "Test"},            // 9
};

std::string WordLine(int n) {
  const VocabularyPair& p = Words[static_cast<std::size_t>(n - 1)];
  return StoredLine(p.ForeignWord, p.Translation);
}

TEST_F(SearchScenario, IgnoresCaseByTheProgramsRule) {
  struct Case {
    const char* name;
    std::string term;
    std::string searchKey;
    std::vector<int> records;
  };
  const std::vector<Case> cases = {
      {"lower case", "haus", "HAUS", {1, 4}},
      {"upper case", "HAUS", "HAUS", {1, 4}},
      {"mixed case", "hAuS", "HAUS", {1, 4}},
      {"inside a word, across the blank", "e maus", "E MAUS", {2}},
      {"\x84 finds \x84 and \x8E", "\x84", "\x8E", {3, 5}},
      {"\x8E finds both as well", "\x8E", "\x8E", {3, 5}},
      {"\x82 finds \x82 and \x90", "\x82", "\x90", {4, 6}},
      {"\xE1 finds only \xE1", "\xE1", "\xE1", {7}},
      {"SS does not find \xE1", "STRASSE", "STRASSE", {8}},
      {"both fields match: one line", "test", "TEST", {9}},
  };
  writeVocabulary(Words);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tui::KIT_Init(console, clock, speaker);
    search(c.term);
    EXPECT_FALSE(run());
    std::vector<std::string> expected;
    for (const int n : c.records) expected.push_back(WordLine(n));
    EXPECT_EQ(hits(), expected) << dump();
    EXPECT_EQ(heading(),
              "Suchbegriff: " + c.searchKey + " ( " + std::to_string(c.records.size()) + " mal gefunden)");
    EXPECT_EQ(trainer::ListLines[1], " ");
  }
}

TEST_F(SearchScenario, ShowsTheHitsInTheListWindow) {
  writeVocabulary(Words);
  search("haus");
  press(key::Down);
  press(key::Down);
  EXPECT_FALSE(run());
  EXPECT_TRUE(AnyFrameContains(console, " Ich suche..."));
  EXPECT_EQ(listRow(0), Padded("Suchbegriff: HAUS ( 2 mal gefunden)", ListVisibleCols)) << dump();
  EXPECT_EQ(listRow(1), std::string(ListVisibleCols, ' ')) << dump();
  EXPECT_EQ(listRow(2), WordLine(1).substr(0, ListVisibleCols)) << dump();
  EXPECT_EQ(listRow(3), WordLine(4).substr(0, ListVisibleCols)) << dump();
  EXPECT_EQ(cursorRow(), ListTextTop + 2);
  // The search window is gone; the list window stands alone.
  EXPECT_FALSE(contains(" Suchen ")) << dump();
  EXPECT_EQ(trainer::State().ActiveFeature, vocab::ListFeature);
}

// Every record of the file is looked at, also those outside the range and
// the last one; with every record a hit the list holds all of them.
TEST_F(SearchScenario, ScansTheWholeFileWhateverTheRange) {
  writeVocabulary(100);
  alt('v');
  press(key::Char('e'));
  for (const std::uint16_t k : {key::Down, key::Enter, key::Up, key::Enter, key::Enter}) press(k);  // block 2
  search("wort 10");
  EXPECT_FALSE(run());
  EXPECT_EQ(trainer::State().FirstRecord, 44);
  EXPECT_EQ(hits(), (std::vector<std::string>{ListLineOf(10), ListLineOf(100)})) << dump();

  tui::KIT_Init(console, clock, speaker);
  search("fremdwort");
  press(key::CtrlPgDn);
  EXPECT_FALSE(run());
  EXPECT_EQ(heading(), "Suchbegriff: FREMDWORT ( 100 mal gefunden)");
  EXPECT_EQ(hits().size(), 100u);
  EXPECT_EQ(hits().back(), ListLineOf(100));
  // Ctrl+PgDn brings the last hit into view, the cursor on the line under it.
  EXPECT_EQ(listRow(ListVisibleRows - 2), ListLineOf(100).substr(0, ListVisibleCols)) << dump();
  EXPECT_EQ(cursorRow(), ListTextTop + ListVisibleRows - 1);
}

// The file is read many records at a time; hits on both sides of a read's
// end are found, each once, in record order.
TEST_F(SearchScenario, FindsHitsAcrossReads) {
  writeVocabulary(1100);
  search("wort 5");
  EXPECT_FALSE(run());
  std::vector<std::string> expected = {ListLineOf(5)};
  for (int n = 50; n <= 59; ++n) expected.push_back(ListLineOf(n));
  for (int n = 500; n <= 599; ++n) expected.push_back(ListLineOf(n));
  EXPECT_EQ(hits(), expected);
}

// A few hits: all of them in view, and the cursor moves down to the line
// under the last one, as in the list of the range.
TEST_F(SearchScenario, ShortHitListsMoveLikeTheRangeList) {
  writeVocabulary(20);
  search("wort 1");  // 1 and 10 to 19
  for (int i = 0; i < 20; ++i) press(key::Down);
  EXPECT_FALSE(run());
  ASSERT_EQ(hits().size(), 11u);
  EXPECT_EQ(cursorRow(), ListTextTop + ListVisibleRows - 1);
  EXPECT_EQ(listRow(ListVisibleRows - 2), ListLineOf(19).substr(0, ListVisibleCols)) << dump();
  EXPECT_EQ(listRow(ListVisibleRows - 1), std::string(ListVisibleCols, ' ')) << dump();
}

TEST_F(SearchScenario, NothingFoundLeavesNothingBehind) {
  writeVocabulary(3);
  search("xyz");
  EXPECT_FALSE(run());
  EXPECT_TRUE(contains("Suchbegriff nicht gefunden !")) << dump();
  EXPECT_TRUE(contains("Habe die Suche beendet")) << dump();
  EXPECT_FALSE(contains(" Suchen ")) << dump();  // the search window is closed

  search("xyz");
  press(key::Enter);  // OK
  openList();
  EXPECT_FALSE(run());
  EXPECT_EQ(listRow(0), ListLineOf(1).substr(0, ListVisibleCols)) << dump();
  EXPECT_FALSE(contains("Suchbegriff")) << dump();
}

TEST_F(SearchScenario, HilfeInTheNotFoundBoxShowsItsTopic) {
  writeVocabulary(3);
  writeHelpFile("LX.HLP", {"suchenende"});
  search("xyz");
  press(key::F1);
  EXPECT_FALSE(run());
  EXPECT_TRUE(contains(HelpPageLine("LX.HLP", "suchenende"))) << dump();

  search("xyz");
  press(key::F1);
  press(key::Esc);  // the help goes; no box again, back at the menu
  EXPECT_FALSE(run());
  EXPECT_TRUE(ShowsBareDesktop(tui::KIT_Screen())) << dump();
  EXPECT_EQ(row(25), MainStatusRow(" 1- 1")) << dump();
}

// An empty term, or one of blanks, asks again; Tab leaves the field like
// Enter and starts the search once there is a term.
TEST_F(SearchScenario, EmptyTermAsksAgainAndTabStartsTheSearch) {
  writeVocabulary(3);
  search("   ");
  press(key::Tab);
  EXPECT_FALSE(run());
  EXPECT_FALSE(AnyFrameContains(console, " Ich suche...")) << dump();
  EXPECT_EQ(text(SearchTop, SearchLeft + 18, 8), " Suchen ") << dump();
  EXPECT_EQ(row(25), Padded(" Bitte Suchbegriff eingeben", pc::ScreenCols)) << dump();

  search("", key::Tab);
  type("wort 3");
  press(key::Tab);
  EXPECT_FALSE(run());
  EXPECT_EQ(hits(), std::vector<std::string>{ListLineOf(3)}) << dump();
}

TEST_F(SearchScenario, EscOrSchliessenLeaveWithoutSearching) {
  writeVocabulary(3);
  for (const std::uint16_t leave : {key::Esc, pc::key::Alt('s')}) {
    SCOPED_TRACE(leave);
    tui::KIT_Init(console, clock, speaker);
    press(key::F4);
    type("wort");
    press(leave);
    EXPECT_FALSE(run());
    EXPECT_FALSE(AnyFrameContains(console, " Ich suche...")) << dump();
    EXPECT_TRUE(ShowsBareDesktop(tui::KIT_Screen())) << dump();
  }
}

// Help from the prompt keeps the term as typed.
TEST_F(SearchScenario, HelpKeepsTheTypedTerm) {
  writeVocabulary(3);
  writeHelpFile("LEXIKANT.HLP", {"Suchen"});
  press(key::F4);
  type("wort 2");
  press(key::F1);
  EXPECT_FALSE(run());
  EXPECT_TRUE(contains(HelpPageLine("LEXIKANT.HLP", "Suchen"))) << dump();

  press(key::F4);
  type("wort 2");
  press(key::F1);
  press(key::Esc);  // closes the help
  press(key::Enter);
  EXPECT_FALSE(run());
  EXPECT_EQ(hits(), std::vector<std::string>{ListLineOf(2)}) << dump();
}

TEST(SearchUpper, ChangesExactlyTheSevenLettersAndAToZ) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  std::string expected = all;
  for (int c = 'a'; c <= 'z'; ++c) expected[static_cast<std::size_t>(c)] = static_cast<char>(c - 32);
  const int pairs[][2] = {{0x84, 0x8E}, {0x94, 0x99}, {0x81, 0x9A}, {0x82, 0x90},
                          {0xA4, 0xA5}, {0x86, 0x8F}, {0x87, 0x80}};
  for (const auto& p : pairs) expected[static_cast<std::size_t>(p[0])] = static_cast<char>(p[1]);
  EXPECT_EQ(trainer::SearchUpper(all), expected);
}

}  // namespace
}  // namespace trainer_test
