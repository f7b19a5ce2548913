// The menu bar: keyboard, mouse and hot keys, separators, and its look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario.h"
#include "tui/kit.h"

namespace {

namespace k = pc::key;

// The trainer's bar: "Lexikant 2.2" at column 1, then "Programm" at 17,
// "Vokabeln" at 29 and "Hilfe" at 41; the Vokabeln pull-down has its frame
// at row 2, column 28, item n on row 2 + n.
struct Bar {
  // The menu bar under test with the desktop behind it. Menus and items are numbered from 1, and
  // separators count as items: in Vokabeln, Lernen is 3 and Liste is 8.
  test::Scenario s;
  Bar() {
    tui::KIT_Desktop(0x17);
    tui::MenuSettings& m = tui::KIT_MenuSettings();
    m.shadow = 4;
    tui::KIT_MenuBarInit("Lexikant 2.2");
    // Colons part the items, a lone "-" is a separator, and the caret marks the letter that
    // chooses an item.
    tui::KIT_MenuAdd("^Programm", "{kx[]^Info:^Betriebssystem:-:^Ende:}");
    tui::KIT_MenuAdd("^Vokabeln",
                     "{kx[]^Einstellungen:-:^Lernen          F2:^Abfragen        F3:^Suchen          F4:"
                     "-:E^ditieren:L^iste:}");
    // The literal is split behind \x81 because a hex escape takes in as many hex digits as follow,
    // and the b and e of "ber" are hex digits.
    tui::KIT_MenuAdd("^Hilfe",
                     "{kx[]^Hilfe         F1:-:Hilfe ^\x81"
                     "ber Hilfe:}");
    // The second argument is the menu and the last one the item, separators included. The "F2" in
    // the item's label is plain text; this call is what makes the key work.
    tui::KIT_MenuHotkey(k::F2, 2, 1, 3);
    tui::KIT_MenuHotkey(k::F3, 2, 1, 4);
    tui::KIT_MenuHotkey(k::F4, 2, 1, 5);
    tui::KIT_MenuHotkey(k::F1, 3, 1, 1);
  }
};

// Unlike a dialog's clicks, these positions are screen rows and columns, counted from 1.
struct Ev {
  bool click;
  std::uint16_t key;
  int row, col;
};
Ev Key(std::uint16_t key) { return {false, key, 0, 0}; }
Ev Click(int row, int col) { return {true, 0, row, col}; }

// An item chosen by letter, Enter or mouse is reported as Enter, a registered hot key as itself.
// In "Up over a separator", End goes to item 8, Up to 7, and the next Up passes 6 to reach 5. A
// click on row 7 hits item 5, since item n is on row 2 + n. On the bar the first menu is current
// at the start, so Left wraps to menu 3.
TEST(MenuRun, ChoicesByKeyboardMouseAndHotKeys) {
  const struct {
    std::string name;
    std::vector<Ev> events;
    std::uint16_t lastKey;
    int menu, item;
  } cases[] = {
      {"Alt+letter opens, Enter takes the first item", {Key(k::Alt('V')), Key(k::Enter)}, k::Enter, 2, 1},
      {"Down skips the separator", {Key(k::Alt('V')), Key(k::Down), Key(k::Enter)}, k::Enter, 2, 3},
      {"Up from the first wraps to the last", {Key(k::Alt('V')), Key(k::Up), Key(k::Enter)}, k::Enter, 2, 8},
      {"Up over a separator",
       {Key(k::Alt('V')), Key(k::End), Key(k::Up), Key(k::Up), Key(k::Enter)},
       k::Enter,
       2,
       5},
      {"cursor keys on the bar", {Key(k::Right), Key(k::Right), Key(k::Down), Key(k::Enter)}, k::Enter, 3, 1},
      {"Left on the bar wraps", {Key(k::Left), Key(k::Enter), Key(k::Down), Key(k::Enter)}, k::Enter, 3, 3},
      {"Right in a pull-down opens the neighbour",
       {Key(k::Alt('P')), Key(k::Right), Key(k::Down), Key(k::Enter)},
       k::Enter,
       2,
       3},
      {"Left in a pull-down wraps to the last menu",
       {Key(k::Alt('P')), Key(k::Left), Key(k::Enter)},
       k::Enter,
       3,
       1},
      {"hot letter of an item", {Key(k::Alt('V')), Key(k::Char('a'))}, k::Enter, 2, 4},
      {"hot letter inside a word", {Key(k::Alt('V')), Key(k::Char('I'))}, k::Enter, 2, 8},
      {"Alt with an item's letter", {Key(k::Alt('V')), Key(k::Alt('D'))}, k::Enter, 2, 7},
      {"German hot letter", {Key(k::Alt('H')), Key(k::Char(0x81))}, k::Enter, 3, 3},
      {"Alt with a title letter in a pull-down",
       {Key(k::Alt('V')), Key(k::Alt('P')), Key(k::Enter)},
       k::Enter,
       1,
       1},
      {"registered hot key on the bar", {Key(k::F3)}, k::F3, 2, 4},
      {"registered hot key in a pull-down", {Key(k::Alt('P')), Key(k::Down), Key(k::F1)}, k::F1, 3, 1},
      {"Esc closes the pull-down, then ends", {Key(k::Alt('V')), Key(k::Esc), Key(k::Esc)}, k::Esc, 0, 0},
      {"other keys do nothing", {Key(k::Char('x')), Key(k::F9), Key(k::Esc)}, k::Esc, 0, 0},
      {"click on a title and an item", {Click(1, 31), Click(7, 32)}, k::Enter, 2, 5},
      {"click on a separator does nothing", {Click(1, 31), Click(4, 32), Key(k::Enter)}, k::Enter, 2, 1},
      {"click on the open title closes it",
       {Click(1, 31), Click(1, 31), Key(k::Down), Key(k::Down), Key(k::Enter)},
       k::Enter,
       2,
       3},
      {"click outside closes the pull-down", {Click(1, 18), Click(20, 60), Key(k::Esc)}, k::Esc, 0, 0},
  };
  for (const auto& c : cases) {
    Bar bar;
    for (const Ev& e : c.events) {
      if (e.click)
        bar.s.click(e.row, e.col);
      else
        bar.s.press(e.key);
    }
    tui::KIT_MenuRun();
    EXPECT_EQ(tui::KIT_LastKey(), c.lastKey) << c.name;
    // Esc chooses nothing, so the zeros in those cases are not compared.
    if (c.lastKey != k::Esc) {
      EXPECT_EQ(tui::MenuSelMenu, c.menu) << c.name;
      EXPECT_EQ(tui::MenuSelItemArr[1], c.item) << c.name;
    }
    // A leftover key would mean that the menu ended too early; a waiting mouse event, such as a
    // release, is allowed.
    for (const pc::Event& left : bar.s.console.queue) EXPECT_TRUE(left.isMouse()) << c.name;
  }
}

TEST(MenuRun, PressOnATitleAndLetGoOnAnItem) {
  Bar bar;
  // A single press and release: the button goes down on Vokabeln and comes up on row 6, which is
  // item 4.
  bar.s.drag(1, 31, 6, 33);
  tui::KIT_MenuRun();
  EXPECT_EQ(tui::KIT_LastKey(), k::Enter);
  EXPECT_EQ(tui::MenuSelMenu, 2);
  EXPECT_EQ(tui::MenuSelItemArr[1], 4);
}

TEST(MenuBar, Look) {
  Bar bar;
  test::Scenario& s = bar.s;
  EXPECT_EQ(s.text(1, 1, 45), "Lexikant 2.2    Programm    Vokabeln    Hilfe") << s.dump();
  EXPECT_EQ(s.attr(1, 1), 0x47);
  EXPECT_EQ(s.attr(1, 17), 0x74);  // hot letter P
  EXPECT_EQ(s.attr(1, 18), 0x70);
  EXPECT_EQ(s.attr(1, 80), 0x70);
  // Opens Vokabeln on item 1; the Down then passes the separator and lands on Lernen, item 3 on
  // row 5.
  s.press(k::Alt('V'));
  s.press(k::Down);
  ASSERT_TRUE(s.run([] { tui::KIT_MenuRun(); }));
  EXPECT_EQ(s.attr(1, 29), 0x0F) << "highlighted title";
  // The highlight takes in the blank in front of the title.
  EXPECT_EQ(s.attr(1, 28), 0x0F);
  // The frame is 22 cells wide, columns 28 to 49: the longest label has 18 cells, with a blank and
  // a border on each side.
  EXPECT_EQ(s.text(2, 28, 22), "\xDA" + std::string(20, '\xC4') + "\xBF") << s.dump();
  EXPECT_EQ(s.text(3, 30, 13), "Einstellungen");
  EXPECT_EQ(s.attr(3, 30), 0x74);
  EXPECT_EQ(s.attr(3, 31), 0x70);
  EXPECT_EQ(s.text(4, 28, 22), "\xC3" + std::string(20, '\xC4') + "\xB4");
  EXPECT_EQ(s.attr(4, 30), 0x78);
  EXPECT_EQ(s.text(5, 30, 18), "Lernen          F2");
  // Column 30 holds the hot letter L, but the highlight replaces its colour.
  EXPECT_EQ(s.attr(5, 30), 0x0F) << "highlighted item";
  EXPECT_EQ(s.attr(5, 48), 0x0F);
  // The highlight stops before the border, which keeps its own colour.
  EXPECT_EQ(s.attr(5, 49), 0x78);
  // Shadow style 4: two columns right, one row below.
  EXPECT_EQ(s.attr(3, 50), 0x08);
  EXPECT_EQ(s.attr(3, 51), 0x08);
  // Eight items fill rows 3 to 10 and the lower border is row 11, so the shadow falls on row 12.
  EXPECT_EQ(s.attr(12, 31), 0x08);
}

TEST(MenuRun, LeavesNoPullDownBehindAndShowsTheStatusLine) {
  Bar bar;
  // Copied before the status line is set up, so it holds the screen with the pull-downs closed.
  const pc::Screen before = tui::KIT_Screen();
  tui::StatusLineOn = 1;
  tui::StatusText = " Bitte ^Men\x81^punkt";
  bar.s.press(k::Alt('V'));
  bar.s.press(k::Char('s'));
  tui::KIT_MenuRun();
  const pc::Screen& shown = bar.s.console.frames.back();
  EXPECT_EQ(shown.text(24, 0, 16), " Bitte Men\x81punkt");
  // The screen's own cells count from 0: row 24 is the bottom line and column 7 the M, the marked
  // letter.
  EXPECT_EQ(shown.cell(24, 7).attr, 0x74);
  EXPECT_EQ(shown.cell(24, 1).attr, 0x70);
  // Row 25 is left out because the status line is there. The scenario's rows start at 1 and the
  // screen's at 0, hence r - 1.
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(bar.s.row(r), before.text(r - 1, 0, 80)) << r;
  EXPECT_EQ(tui::MenuSelItemArr[1], 5);
}

TEST(MenuRun, PullDownStaysInsideTheArea) {
  test::Scenario s;
  tui::MenuSettings& m = tui::KIT_MenuSettings();
  // Limits the area to 40 columns. With the spacing of the trainer's bar, Zweite starts at column
  // 18, and its frame of 32 cells would run from 17 to 48, so it has to move left.
  m.right = 40;
  tui::KIT_MenuBarInit("Titel");
  tui::KIT_MenuAdd("^Eins", "{kx[]^a:}");
  tui::KIT_MenuAdd("^Zweite", "{kx[]^Ein sehr langer Eintrag hier:}");
  s.press(k::Alt('Z'));
  ASSERT_TRUE(s.run([] { tui::KIT_MenuRun(); }));
  // The upper right corner is exactly on the limit, column 40.
  EXPECT_EQ(s.text(2, 40, 1), "\xBF") << s.dump();
  EXPECT_EQ(s.text(3, 40, 1), "\xB3");
}

}  // namespace
