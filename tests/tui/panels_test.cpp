// Panels: frame and titles, the close box, dragging by the top line, and the
// limit on open panels.
#include <gtest/gtest.h>

#include <string>

#include "dos/runtime_error.h"
#include "support/scenario.h"
#include "tui/kit.h"

namespace {

namespace k = pc::key;

// The panel covers rows 5 to 17 and columns 11 to 66, so its shadow falls on column 67 and row 18.
// The title offsets and drag distances below are worked out from these numbers.
constexpr int Row = 5, Col = 11, Height = 13, Width = 56;

// A fresh scenario with one open panel. The screen is saved after the desktop is drawn and before
// the panel opens, so it is what closing the panel must bring back. Nothing closes the panel at
// the end; the next Scenario resets the window depth.
struct Panel {
  test::Scenario s;
  pc::Screen below;
  Panel() {
    tui::KIT_Desktop(0x17);
    below = tui::KIT_Screen();
    tui::KIT_PanelOpen(Row, Col, Height, Width, 0x31, 1, 2);
  }
};

TEST(PanelOpen, DrawsFrameFillAndShadowAndRestores) {
  Panel p;
  EXPECT_EQ(p.s.text(Row, Col, 3), "\xDA\xC4\xC4");
  EXPECT_EQ(p.s.text(Row + Height - 1, Col + Width - 1, 1), "\xD9");
  EXPECT_EQ(p.s.text(Row + 3, Col + 1, 5), "     ");
  EXPECT_EQ(p.s.attr(Row + 3, Col + 1), 0x31);
  EXPECT_EQ(p.s.attr(Row + 1, Col + Width), 0x08);
  EXPECT_EQ(p.s.attr(Row + Height, Col + 2), 0x08);
  // Window-relative output goes into the panel.
  tui::KIT_Text(2, 3, "innen");
  // The frame corner is position 0, so 1 is the first cell inside. Row 2, column 3 of the panel is
  // screen row 7, column 14.
  EXPECT_EQ(p.s.text(Row + 2, Col + 3, 5), "innen");
  tui::KIT_PanelClose();
  EXPECT_TRUE(tui::KIT_Screen() == p.below);
}

// Positions 1 to 3 are left, centre and right on the top line, 4 to 6 the same on the bottom line,
// and 7 is the centre of the first inside row. Centring rounds down: (56 - 5) / 2 is 25. On the
// right 4 columns stay free: 56 - 5 - 4 is 47. Unknown positions such as 0 and 9 write at the
// panel corner.
TEST(PanelTitle, Positions) {
  const struct {
    int position;
    int row, col;  // relative to the panel corner
  } cases[] = {{1, 0, 4},   {2, 0, 25}, {3, 0, 47}, {4, 12, 4}, {5, 12, 25},
               {6, 12, 47}, {7, 1, 25}, {0, 0, 0},  {9, 0, 0}};
  for (const auto& c : cases) {
    Panel p;
    tui::KIT_PanelTitle(c.position, "TITEL", 0x3F);  // 5 characters, panel 56 wide
    EXPECT_EQ(p.s.text(Row + c.row, Col + c.col, 5), "TITEL") << c.position << p.s.dump();
    EXPECT_EQ(p.s.attr(Row + c.row, Col + c.col), 0x3F) << c.position;
  }
  Panel p;
  tui::KIT_PanelTitle(7, "Lexikant-Install", 0x57);
  EXPECT_EQ(p.s.attr(Row + 1, Col + 1), 0x57) << "the whole first inside row";
  EXPECT_EQ(p.s.attr(Row + 1, Col + Width - 2), 0x57);
  EXPECT_EQ(p.s.attr(Row + 1, Col), 0x31);
  EXPECT_EQ(p.s.attr(Row + 2, Col + 1), 0x31);
  tui::KIT_PanelTitle(2, "alt", 0x3F);
  tui::KIT_PanelTitle(2, "neu", 0);
  EXPECT_EQ(p.s.text(Row, Col + 26, 3), "neu");
  // The older title left 0x3F in this cell, so attr 0 goes back to the panel's own colour and not
  // to the colour found there.
  EXPECT_EQ(p.s.attr(Row, Col + 26), 0x31) << "attr 0 keeps the panel's colour";
}

TEST(PanelHandles, CloseBoxCountsAsEsc) {
  Panel p;
  tui::KIT_PanelHandles();
  EXPECT_EQ(p.s.text(Row, Col + 2, 3), "[\xFE]");
  p.s.click(Row, Col + 3);
  EXPECT_EQ(tui::KIT_WaitKey(-1), k::Esc);
  // Box and key both give Esc; a non-zero MouseHit is what tells them apart.
  EXPECT_NE(tui::MouseHit, 0);
  EXPECT_TRUE(tui::KIT_MouseStillOnHit());
  // Pressed on the box but let go beside it: not on the hit any more.
  p.s.drag(Row, Col + 2, Row + 4, Col + 20);
  EXPECT_EQ(tui::KIT_WaitKey(-1), k::Esc);
  EXPECT_FALSE(tui::KIT_MouseStillOnHit());
  // A real Esc key has no mouse hit.
  p.s.press(k::Esc);
  EXPECT_EQ(tui::KIT_WaitKey(-1), k::Esc);
  EXPECT_EQ(tui::MouseHit, 0);
}

TEST(PanelHandles, WithoutHandlesTheTopLineIsJustAFrame) {
  Panel p;
  p.s.click(Row, Col + 3);
  EXPECT_EQ(tui::KIT_WaitKey(-1), 0);
  int row = Row, col = Col;
  EXPECT_EQ(tui::KIT_DragWindow(row, col), 0);
}

TEST(DragWindow, MovesThePanelByItsTopLine) {
  Panel p;
  tui::KIT_PanelHandles();
  tui::KIT_PanelTitle(7, "Inhalt", 0x57);
  const int record = tui::KIT_WinDefine(Row + 2, Col + 2, 3, 10, 0);
  // The mouse goes from row 5, column 39 to row 8, column 29, which is 3 down and 10 left. The
  // panel's corner therefore moves from 5, 11 to 8, 1, the leftmost column.
  p.s.drag(Row, Col + 28, Row + 3, Col + 18);
  tui::KIT_WaitKey(-1);
  int row = Row, col = Col;
  // row and col go in as the panel's corner and come back as the new one.
  EXPECT_EQ(tui::KIT_DragWindow(row, col), 1);
  EXPECT_EQ(row, Row + 3);
  EXPECT_EQ(col, Col - 10);
  EXPECT_EQ(p.s.text(row + 1, col + 25, 6), "Inhalt") << p.s.dump();
  // The old place shows the desktop pattern again.
  EXPECT_EQ(p.s.text(Row, Col + 50, 3), "\xB1\xB1\xB1");
  // Its records went along.
  p.s.click(row + 2, col + 2);
  tui::KIT_WaitKey(-1);
  EXPECT_EQ(tui::KIT_ScrollHit(), record);
  tui::KIT_PanelClose();
  EXPECT_TRUE(tui::KIT_Screen() == p.below);
}

TEST(DragWindow, NothingToDragGivesZero) {
  const struct {
    std::string name;
    bool key;
    int row, col;
  } cases[] = {{"a key", true, 0, 0},
               {"a click inside", false, Row + 3, Col + 5},
               {"the close box", false, Row, Col + 3}};
  for (const auto& c : cases) {
    Panel p;
    tui::KIT_PanelHandles();
    if (c.key)
      p.s.press(k::Down);
    else
      p.s.click(c.row, c.col);
    tui::KIT_WaitKey(-1);
    int row = Row, col = Col;
    EXPECT_EQ(tui::KIT_DragWindow(row, col), 0) << c.name;
    EXPECT_EQ(row, Row) << c.name;
  }
  // A press on the handle let go at the same place did not move anything.
  Panel p;
  tui::KIT_PanelHandles();
  p.s.click(Row, Col + 28);
  tui::KIT_WaitKey(-1);
  int row = Row, col = Col;
  EXPECT_EQ(tui::KIT_DragWindow(row, col), 0);
  // The release must have been read as well, or it would still be waiting in the queue.
  EXPECT_TRUE(p.s.console.queue.empty());
}

TEST(PanelOpen, AtMostFiftyAtATime) {
  test::Scenario s;
  for (int i = 0; i < 50; ++i) tui::KIT_PanelOpen(2, 2, 3, 10, 0x70, 1, 0);
  try {
    tui::KIT_PanelOpen(2, 2, 3, 10, 0x70, 1, 0);
    FAIL() << "51st panel opened";
  } catch (const dos::RuntimeError& e) {
    EXPECT_EQ(e.code(), dos::err::OutOfMemory);
  }
  // The refused panel was not counted, so one close is enough to make room for another.
  EXPECT_EQ(tui::KIT_WindowDepth(), 50);
  tui::KIT_PanelClose();
  tui::KIT_PanelOpen(2, 2, 3, 10, 0x70, 1, 0);
  EXPECT_EQ(tui::KIT_WindowDepth(), 50);
}

}  // namespace
