// The list window: the lines of the range in the viewer, the window's
// dialog around it, and its place for the rest of the run.
#include "trainer/list_window.h"

#include <gtest/gtest.h>

#include <fstream>

#include "list_fixture.h"
#include "trainer/trainer.h"
#include "tui/kit.h"

namespace trainer_test {
namespace {

namespace key = pc::key;

using ListWindow = ListScenario;

TEST_F(ListWindow, ShowsTheRangeAndLetsTheCursorStandOneBelowIt) {
  writeVocabulary(3);
  openList();
  for (int i = 0; i < 6; ++i) press(key::Down);
  EXPECT_FALSE(run());
  EXPECT_TRUE(AnyFrameContains(console, " Bitte warten..."));
  ASSERT_EQ(trainer::ListLines.size(), 44u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(listRow(i), ListLineOf(i + 1).substr(0, ListVisibleCols)) << dump();
  EXPECT_EQ(listRow(3), std::string(ListVisibleCols, ' ')) << dump();
  EXPECT_EQ(cursorRow(), ListTextTop + 3);
  EXPECT_EQ(text(ListTop, ListLeft + 33, 7), " Liste ") << dump();
  // The viewer runs in a double frame, on cyan.
  EXPECT_EQ(text(ListTop + 2, ListLeft + 1, 1), "╔"_cp) << dump();
  EXPECT_EQ(attr(ListTextTop, ListTextLeft), 0x30);
  EXPECT_EQ(row(25), ListStatusRow(" 1- 1")) << dump();
}

TEST_F(ListWindow, ShowsTheSelectedBlocksFromTheirFirstRecord) {
  writeVocabulary(100);
  alt('v');
  press(key::Char('e'));
  for (const std::uint16_t k : {key::Down, key::Enter, key::Up, key::Enter, key::Enter}) press(k);  // block 2
  openList();
  EXPECT_FALSE(run());
  ASSERT_EQ(trainer::ListLines.size(), 44u);
  EXPECT_EQ(trainer::ListLines.front(), ListLineOf(44));
  EXPECT_EQ(trainer::ListLines[42], ListLineOf(86));
  EXPECT_EQ(listRow(0), ListLineOf(44).substr(0, ListVisibleCols)) << dump();
  EXPECT_EQ(row(25), ListStatusRow(" 2- 2")) << dump();
}

TEST_F(ListWindow, EscInTheListOrInTheDialogClosesTheWindow) {
  writeVocabulary(3);
  openList();
  press(key::Esc);
  EXPECT_FALSE(run());
  EXPECT_TRUE(ShowsBareDesktop(tui::KIT_Screen())) << dump();
  EXPECT_EQ(row(25), MainStatusRow(" 1- 1")) << dump();

  openList();
  press(key::Tab);  // to "Drucken": the list gets its single frame back
  EXPECT_FALSE(run());
  EXPECT_EQ(text(ListTop + 2, ListLeft + 1, 1), "┌"_cp) << dump();
  EXPECT_EQ(listRow(0), ListLineOf(1).substr(0, ListVisibleCols)) << dump();

  openList();
  press(key::Tab);
  press(key::Esc);
  EXPECT_FALSE(run());
  EXPECT_TRUE(ShowsBareDesktop(tui::KIT_Screen())) << dump();
  EXPECT_TRUE(printer().bytes.empty());
}

TEST_F(ListWindow, SchliessenButtonAndTabBackIntoTheList) {
  writeVocabulary(30);
  openList();
  press(key::Tab);
  press(key::Tab);
  press(key::Tab);
  press(key::Tab);  // round to the list again
  press(key::PgDn);
  EXPECT_FALSE(run());
  EXPECT_EQ(listRow(0), ListLineOf(12).substr(0, ListVisibleCols)) << dump();

  openList();
  alt('s');
  EXPECT_FALSE(run());
  EXPECT_TRUE(ShowsBareDesktop(tui::KIT_Screen())) << dump();
}

TEST_F(ListWindow, HelpFromTheListAndFromItsButton) {
  writeVocabulary(3);
  writeHelpFile("LEXIKANT.HLP", {"Liste"});
  const std::string page = HelpPageLine("LEXIKANT.HLP", "Liste");
  openList();
  press(key::F1);
  EXPECT_FALSE(run());
  EXPECT_TRUE(contains(page)) << dump();

  openList();
  press(key::F1);
  press(key::Esc);  // the help window goes, the viewer goes on
  press(key::Down);
  EXPECT_FALSE(run());
  EXPECT_FALSE(contains(page)) << dump();
  EXPECT_EQ(cursorRow(), ListTextTop + 1);

  openList();
  alt('h');
  EXPECT_FALSE(run());
  EXPECT_TRUE(contains(page)) << dump();

  openList();
  press(key::Tab);  // F1 on a button of the dialog
  press(key::F1);
  EXPECT_FALSE(run());
  EXPECT_TRUE(contains(page)) << dump();
}

// A full block is as long as the list: its last records must come into view
// with the keys that move the cursor, not only with PgDn.
TEST_F(ListWindow, TheCursorReachesTheLineUnderTheLastRecordOfAFullList) {
  writeVocabulary(43);
  const std::vector<std::vector<std::uint16_t>> ways = {{key::CtrlPgDn},
                                                        std::vector<std::uint16_t>(50, key::Down)};
  for (const auto& keys : ways) {
    tui::KIT_Init(console, clock, speaker);
    openList();
    for (const std::uint16_t k : keys) press(k);
    EXPECT_FALSE(run());
    EXPECT_EQ(listRow(ListVisibleRows - 2), ListLineOf(43).substr(0, ListVisibleCols)) << dump();
    EXPECT_EQ(listRow(ListVisibleRows - 1), std::string(ListVisibleCols, ' ')) << dump();
    EXPECT_EQ(cursorRow(), ListTextTop + ListVisibleRows - 1);
  }
}

// The window opens where the user last dragged it, for the rest of the run.
TEST_F(ListWindow, ReopensWhereItWasDragged) {
  writeVocabulary(3);
  constexpr int Row = ListTop + 2, Col = ListLeft - 2;
  openList();
  drag(ListTop, ListLeft + 36, Row, ListLeft + 34);
  press(key::Esc);
  openList();
  // The list in the moved window takes the mouse at its new place.
  click(ListTextTop + 2 + 2, ListTextLeft - 2 + 5);
  EXPECT_FALSE(run());
  EXPECT_EQ(trainer::ListWinRow, Row);
  EXPECT_EQ(trainer::ListWinCol, Col);
  EXPECT_EQ(text(Row, Col + 33, 7), " Liste ") << dump();
  EXPECT_EQ(text(Row + 2, Col + 1, 1), "╔"_cp) << dump();
  EXPECT_EQ(listRow(0, Row + 3, Col + 3), ListLineOf(1).substr(0, ListVisibleCols)) << dump();
  EXPECT_EQ(cursorRow(), Row + 3 + 2);
  EXPECT_EQ(console.screen().cursor.col + 1, Col + 3 + 5);
}

// The lines are read many records at a time; each must land at its index,
// and an incomplete last record reads with NUL bytes as ReadRecord gives it.
TEST_F(ListWindow, LongRangesKeepEveryLineInPlace) {
  writeVocabulary(1100);
  {
    std::ofstream out(vocabularyPath(), std::ios::binary | std::ios::app);
    out << Padded("Rest", vocab::ForeignWordWidth) << "Teil     ";  // 40 of 76 bytes
  }
  openList();
  EXPECT_FALSE(run());
  ASSERT_EQ(trainer::ListLines.size(), 1102u);
  for (int n = 1; n <= 1100; ++n)
    ASSERT_EQ(trainer::ListLines[static_cast<std::size_t>(n - 1)], ListLineOf(n)) << n;
  EXPECT_EQ(trainer::ListLines[1100], Padded("Rest", 31) + " " + "Teil     " + std::string(36, '\0'));
  EXPECT_EQ(trainer::ListLines[1101], "");
}

// The largest file has 763 blocks; its range must show to the last digit,
// on the status line while the list is open and after printing.
TEST_F(ListWindow, TheWholeRangeOfTheLargestFileFitsTheStatusLine) {
  writeVocabulary(32767);
  const std::string modeAndRange = "Modus: F/D  Vokabelblock: 1- 763";
  const std::string expected = std::string(pc::ScreenCols - modeAndRange.size(), ' ') + modeAndRange;
  openList();
  EXPECT_FALSE(run());
  EXPECT_EQ(row(25), expected) << dump();
  openList();
  alt('d');
  EXPECT_FALSE(run());
  EXPECT_EQ(row(25), expected) << dump();
  EXPECT_NE(printer().bytes.find("Blocknummer:  1- 763\r\n"), std::string::npos);
}

TEST_F(ListWindow, EmptyFileShowsAnEmptyList) {
  openList();
  press(key::Down);
  EXPECT_FALSE(run());
  ASSERT_EQ(trainer::ListLines.size(), 44u);
  for (int i = 0; i < ListVisibleRows; ++i) EXPECT_EQ(listRow(i), std::string(ListVisibleCols, ' ')) << i;
  EXPECT_EQ(cursorRow(), ListTextTop);
}

}  // namespace
}  // namespace trainer_test
