// Windows: centring, the screen below, frame corner positions, dragging and
// closing down to a depth.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario.h"
#include "tui/kit.h"

namespace {

namespace k = pc::key;

// Row and column are in/out arguments, and a zero is replaced separately in each: with 0 and 7 for
// an 11 by 40 window the row becomes (25 - 11) / 2 = 7 while column 7 stays.
TEST(WinOpen, ZeroCentresAndWritesThePositionBack) {
  const struct {
    int row, col, height, width;
    int wantRow, wantCol;
  } cases[] = {
      {0, 0, 17, 45, 4, 18},                                               // (25 - 17) / 2, (80 - 45) / 2 + 1
      {0, 0, 7, 40, 9, 21},  {0, 0, 20, 50, 2, 16}, {3, 4, 20, 74, 3, 4},  // given positions stay
      {0, 7, 11, 40, 7, 7},
  };
  for (const auto& c : cases) {
    test::Scenario s;
    int row = c.row, col = c.col;
    tui::KIT_WinOpen(row, col, c.height, c.width, " T ", 0);
    EXPECT_EQ(row, c.wantRow) << c.height << "x" << c.width;
    EXPECT_EQ(col, c.wantCol) << c.height << "x" << c.width;
    EXPECT_EQ(tui::KIT_WinRow(), c.wantRow);
    EXPECT_EQ(tui::KIT_WinCol(), c.wantCol);
  }
}

TEST(WinOpen, TitleFrameShadowAndRelativeText) {
  test::Scenario s;
  tui::KIT_Desktop(0x17);
  int row = 5, col = 10;
  tui::KIT_WinOpen(row, col, 6, 20, " Titel ", 1);
  tui::KIT_SetColor(0x70);
  tui::KIT_Text(2, 3, "abc");
  tui::KIT_TextCenter(4, "mitte");
  // The 18 cells between the corners hold the 7-character title and 11 line characters; the odd
  // one goes to the right, so 5 stand before the title and 6 after it.
  EXPECT_EQ(s.text(5, 10, 20), "\xDA\xC4\xC4\xC4\xC4\xC4 Titel \xC4\xC4\xC4\xC4\xC4\xC4\xBF") << s.dump();
  EXPECT_EQ(s.text(10, 10, 1), "\xC0");
  // Window coordinates are added to the corner, 5 + 2 and 10 + 3, so row 0 is the title line.
  EXPECT_EQ(s.text(7, 13, 3), "abc");
  EXPECT_EQ(s.attr(7, 13), 0x70);
  EXPECT_EQ(s.text(9, 17, 5), "mitte");
  // The shadow: two columns right and one row below, characters kept.
  EXPECT_EQ(s.attr(6, 30), 0x08);
  EXPECT_EQ(s.attr(6, 31), 0x08);
  EXPECT_EQ(s.attr(11, 12), 0x08);
  // The shadow starts one row below the top and two columns in from the left, so these two cells
  // keep the desktop colour.
  EXPECT_EQ(s.attr(5, 30), 0x17);
  EXPECT_EQ(s.attr(11, 11), 0x17);
  EXPECT_EQ(s.text(6, 30, 1), "\xB1");
  // Text never spills out of the window.
  tui::KIT_Text(1, 17, "abcdefgh");
  // The window ends at column 10 + 20 - 1 = 29, so three letters fit from column 27. The third
  // overwrites the right frame, since text is cut at the outer edge.
  EXPECT_EQ(s.text(6, 27, 4), "abc\xB1");
}

TEST(WinOpen, BorderlessStyleHasATitleBar) {
  test::Scenario s;
  int row = 5, col = 10;
  tui::KIT_WinOpen(row, col, 6, 20, " Titel ", 0);
  EXPECT_EQ(s.text(5, 10, 20), "       Titel        ");
  EXPECT_EQ(s.attr(5, 10), tui::KIT_DialogColors().title);
  EXPECT_EQ(s.attr(6, 10), tui::KIT_DialogColors().text);
}

TEST(WinClose, RestoresTheScreenInReverseOrder) {
  test::Scenario s;
  tui::KIT_Desktop(0x17);
  tui::KIT_PutText(8, 12, "unten");
  const pc::Screen empty = tui::KIT_Screen();
  int r1 = 3, c1 = 5;
  tui::KIT_WinOpen(r1, c1, 10, 30, " Eins ", 0);
  tui::KIT_Text(2, 2, "eins");
  // Taken just before the next window opens, so closing that window has to bring back the text
  // written by then, "eins" included.
  const pc::Screen one = tui::KIT_Screen();
  int r2 = 6, c2 = 20;
  tui::KIT_WinOpen(r2, c2, 8, 30, " Zwei ", 1);
  tui::KIT_PanelOpen(10, 40, 5, 20, 0x31, 1, 2);
  // The panel counts towards the depth like the two windows.
  EXPECT_EQ(tui::KIT_WindowDepth(), 3);
  tui::KIT_PanelClose();
  tui::KIT_WinClose();
  EXPECT_TRUE(tui::KIT_Screen() == one);
  EXPECT_EQ(tui::KIT_WinRow(), 3);
  tui::KIT_WinClose();
  EXPECT_TRUE(tui::KIT_Screen() == empty);
  tui::KIT_WinClose();  // nothing open: nothing happens
  EXPECT_EQ(tui::KIT_WindowDepth(), 0);
}

TEST(CloseWindowsTo, ClosesWhatWasOpenedAfterTheDepth) {
  test::Scenario s;
  tui::KIT_Desktop(0x17);
  int r = 2, c = 2;
  tui::KIT_WinOpen(r, c, 10, 30, " Eins ", 0);
  const int depth = tui::KIT_WindowDepth();
  const pc::Screen kept = tui::KIT_Screen();
  int r2 = 0, c2 = 0;
  tui::KIT_WinOpen(r2, c2, 8, 30, " Zwei ", 1);
  tui::KIT_PanelOpen(10, 40, 5, 20, 0x31, 1, 2);
  tui::KIT_WinDefine(11, 41, 2, 10, 0);
  tui::KIT_CloseWindowsTo(depth);
  EXPECT_EQ(tui::KIT_WindowDepth(), depth);
  EXPECT_TRUE(tui::KIT_Screen() == kept);
  // The abandoned record went with its panel.
  EXPECT_EQ(tui::KIT_WinDefine(1, 1, 1, 1, 0), 1);
}

TEST(WindowDrag, TitleLineMovesTheWindowWithItsContents) {
  test::Scenario s;
  tui::KIT_Desktop(0x17);
  const pc::Screen empty = tui::KIT_Screen();
  int row = 5, col = 10;
  tui::KIT_WinOpen(row, col, 8, 30, " Fenster ", 0);
  tui::KIT_Text(2, 2, "Inhalt");
  tui::KIT_Button(5, 4, " ^OK ");
  // The queued drag takes effect inside KIT_DialogRun: 3 rows down and 5 columns right. The kit
  // writes the new corner into row and col, so both must live as long as the window.
  s.drag(5, 20, 8, 25);
  s.press(k::Enter);
  EXPECT_EQ(tui::KIT_DialogRun(), 1);
  EXPECT_EQ(row, 8);
  EXPECT_EQ(col, 15);
  EXPECT_EQ(tui::KIT_WinRow(), 8);
  EXPECT_EQ(s.text(10, 17, 6), "Inhalt") << s.dump();
  EXPECT_EQ(s.text(13, 19, 4), " OK ");
  EXPECT_EQ(s.text(7, 12, 6), "\xB1\xB1\xB1\xB1\xB1\xB1");  // old place shows the desktop
  // Later text is relative to the new corner; closing leaves the desktop.
  tui::KIT_Text(1, 1, "neu");
  EXPECT_EQ(s.text(9, 16, 3), "neu");
  tui::KIT_WinClose();
  // Closing has to put back what lay under the new place, not under the place where the window
  // opened.
  EXPECT_TRUE(tui::KIT_Screen() == empty);
}

TEST(WindowDrag, StaysOnTheScreen) {
  test::Scenario s;
  int row = 5, col = 10;
  tui::KIT_WinOpen(row, col, 8, 30, " Fenster ", 0);
  tui::KIT_Button(5, 4, " ^OK ");
  s.drag(5, 20, 25, 79);
  s.press(k::Enter);
  tui::KIT_DialogRun();
  // Without a limit the drag would end at row 25, column 69. The corner stops at 17 and 51, which
  // puts the right edge on column 80.
  EXPECT_EQ(row, 25 - 8);
  EXPECT_EQ(col, 80 - 30 + 1);
}

}  // namespace
