// The open choice list: selection by keys and mouse, what it shows, and when
// the field counts as left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario.h"
#include "tui/kit.h"

namespace {

namespace k = pc::key;

// Rows is both the number of visible entries and the step of PgUp and PgDn.
constexpr int WinRow = 3, WinCol = 20, ListRow = 4, ListCol = 13, Rows = 4;

struct List {
  test::Scenario s;
  std::vector<std::string> entries;
  int selection;
  // Entry 0 is a filler, so that entry n has the text n and the selection can index the vector
  // directly. A count of 0 leaves just the filler and goes with selection 0.
  explicit List(int count, int initial = 1) : selection(initial) {
    entries.push_back("");
    for (int i = 1; i <= count; ++i) entries.push_back(" " + std::to_string(i));
    int row = WinRow, col = WinCol;
    tui::KIT_WinOpen(row, col, 12, 40, " Liste ", 0);
    tui::KIT_SetColor(0x70);
    tui::KIT_ListField(3, 10, "^von Block", ListRow, ListCol, Rows, entries, selection, 0);
    tui::KIT_Button(10, 5, " ^OK ");
  }
  // The text of list row i (0-based) on the screen.
  std::string shown(int i) const { return s.text(WinRow + ListRow + i, WinCol + ListCol, 3); }
  // Looks at the first cell of the row, which is enough to tell the highlighted entry from the
  // others.
  int shownAttr(int i) const { return s.attr(WinRow + ListRow + i, WinCol + ListCol); }
};

// A page is four entries: PgDn takes 1 to 5, while from 4 of 6 it stops at 6 instead of 8. Up and
// Down leave the list when they cannot move further. With two controls, leaving forward and
// leaving back both reach the button, so nextFocus is 2 in either case.
TEST(ListField, KeysChooseAndLeave) {
  const struct {
    std::string name;
    int count, initial;
    std::vector<std::uint16_t> keys;  // the last one ends the run
    int selection;
    std::uint16_t lastKey;
    int nextFocus;
  } cases[] = {
      {"Down twice then Enter", 6, 1, {k::Down, k::Down, k::Enter}, 3, k::Enter, 2},
      {"Up from 4", 6, 4, {k::Up, k::Tab}, 3, k::Enter, 2},
      {"End", 6, 1, {k::End, k::Enter}, 6, k::Enter, 2},
      {"Home", 6, 5, {k::Home, k::Enter}, 1, k::Enter, 2},
      {"PgDn moves a page", 9, 1, {k::PgDn, k::Enter}, 5, k::Enter, 2},
      {"PgDn stops at the end", 6, 4, {k::PgDn, k::Enter}, 6, k::Enter, 2},
      {"PgUp stops at the start", 6, 3, {k::PgUp, k::Enter}, 1, k::Enter, 2},
      {"Down at the end leaves forward", 3, 2, {k::Down, k::Down}, 3, k::Enter, 2},
      {"Up at the start leaves back", 3, 1, {k::Up}, 1, k::Enter, 2},
      {"the choice stays when Esc ends the run", 6, 1, {k::Down, k::Esc}, 2, k::Esc, 1},
      {"letters end the run", 6, 1, {k::Char('3')}, 1, k::Char('3'), 1},
      {"an empty list only leaves", 0, 0, {k::Down}, 0, k::Enter, 2},
  };
  for (const auto& c : cases) {
    List list(c.count, c.initial);
    for (auto key : c.keys) list.s.press(key);
    EXPECT_EQ(tui::KIT_DialogRun(), 1) << c.name;
    EXPECT_EQ(tui::KIT_LastKey(), c.lastKey) << c.name;
    // The choice is written as the keys are read, so it holds after Esc too.
    EXPECT_EQ(list.selection, c.selection) << c.name;
    // A second run ended by Esc tells which control has the focus now.
    list.s.press(k::Esc);
    EXPECT_EQ(tui::KIT_DialogRun(), c.nextFocus) << c.name;
  }
}

TEST(ListField, ShowsEntriesUpToTheFirstEmptyOneWithTheChoiceHighlighted) {
  test::Scenario s;
  // The blank at index 3 ends the list, while the blank at index 0 does not: reading starts at 1.
  const std::vector<std::string> entries = {"", " 1", " 2", "", " 4"};
  int row = WinRow, col = WinCol;
  tui::KIT_WinOpen(row, col, 12, 40, " Liste ", 0);
  int selection = 2;
  tui::KIT_ListField(3, 10, "^von Block", ListRow, ListCol, Rows, entries, selection, 0);
  EXPECT_EQ(s.text(WinRow + ListRow, WinCol + ListCol, 3), " 1 ");
  EXPECT_EQ(s.text(WinRow + ListRow + 1, WinCol + ListCol, 3), " 2 ");
  EXPECT_EQ(s.text(WinRow + ListRow + 2, WinCol + ListCol, 3), "   ") << s.dump();
  EXPECT_NE(s.attr(WinRow + ListRow + 1, WinCol + ListCol), s.attr(WinRow + ListRow, WinCol + ListCol));
  // A scroll bar at the right edge: arrows at the ends.
  EXPECT_EQ(s.text(WinRow + ListRow, WinCol + ListCol + 3, 1), "\x18");
  // The bar spans all four rows although two entries are shown.
  EXPECT_EQ(s.text(WinRow + ListRow + Rows - 1, WinCol + ListCol + 3, 1), "\x19");
  EXPECT_EQ(s.text(WinRow + 3, WinCol + 10, 9), "von Block");
  // Down at the last shown entry leaves: entry 4 is not reachable.
  s.press(k::Down);
  s.press(k::Down);
  EXPECT_EQ(tui::KIT_DialogRun(), 1);
  // The choice began on 2, the last shown entry, so the first Down already left the list and
  // changed nothing.
  EXPECT_EQ(selection, 2);
}

TEST(ListField, ViewFollowsTheChoice) {
  {
    // Drawn by the constructor alone, with no run. Choice 7 is placed on the last of four rows, so
    // the view starts at 4.
    List opened(8, 7);
    EXPECT_EQ(opened.shown(0), " 4 ") << "a choice far down is in view from the start" << opened.s.dump();
    EXPECT_EQ(opened.shown(3), " 7 ");
  }
  List list(8, 1);
  list.s.press(k::End);
  // End chooses 8, and the view moves until 8 is on its last row, which puts 5 at the top.
  ASSERT_TRUE(list.s.run([] { tui::KIT_DialogRun(); }));
  EXPECT_EQ(list.shown(0), " 5 ") << list.s.dump();
  EXPECT_EQ(list.shown(3), " 8 ");
  EXPECT_EQ(list.shownAttr(3), tui::KIT_DialogColors().listSelect);
  EXPECT_NE(list.shownAttr(2), list.shownAttr(3));
}

TEST(ListField, MouseChoosesEntriesAndScrolls) {
  // Click on the third shown entry, then on the bar's down arrow.
  List list(8, 1);
  list.s.click(WinRow + ListRow + 2, WinCol + ListCol + 1);
  // Clicks inside the list do not end the run, so F2 is queued to do that.
  list.s.press(k::F2);
  EXPECT_EQ(tui::KIT_DialogRun(), 1);
  EXPECT_EQ(list.selection, 3);
  list.s.click(WinRow + ListRow + Rows - 1, WinCol + ListCol + 3);
  list.s.click(WinRow + ListRow + Rows - 1, WinCol + ListCol + 3);
  list.s.press(k::F2);
  tui::KIT_DialogRun();
  // Each click on the arrow moves the choice by one entry, not merely the view: 3 to 4 to 5.
  EXPECT_EQ(list.selection, 5);
  list.s.click(WinRow + ListRow, WinCol + ListCol + 3);
  list.s.press(k::F2);
  tui::KIT_DialogRun();
  EXPECT_EQ(list.selection, 4);
}

TEST(ListField, ClickFromAnotherControlFocusesTheList) {
  List list(6, 1);
  tui::KIT_DefaultButton(2);
  // One click both takes the focus from the button and chooses the entry on the second row. The
  // run goes on until Enter leaves the list.
  list.s.click(WinRow + ListRow + 1, WinCol + ListCol);
  list.s.press(k::Enter);
  EXPECT_EQ(tui::KIT_DialogRun(), 1);
  EXPECT_EQ(list.selection, 2);
}

}  // namespace
