// The reading place a window names: it moves with the window, ends once the
// focus leaves its control, and comes back when a box above it closes.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario.h"
#include "tui/kit.h"

namespace {

namespace k = pc::key;

// A window at row 5, column 10 (frame corner, borderless: the top row is its
// title bar) with "Frage" at window row 2, column 3, and two buttons.
struct Window {
  test::Scenario s;
  int row = 5, col = 10;

  Window() {
    tui::KIT_Desktop(0x17);
    tui::KIT_WinOpen(row, col, 10, 40, " Test ", 0);
    tui::KIT_SetColor(0x70);
    tui::KIT_Text(2, 3, "Frage");
    tui::KIT_Button(6, 3, "  ^Eins  ");
    tui::KIT_Button(6, 20, "  ^Zwei  ");
    tui::KIT_ReadAt(2, 3);
  }

  // The text from the cursor of the last frame on, and that frame's cursor.
  std::string reads(int length) const {
    const pc::Screen& frame = s.console.screen();
    return frame.text(frame.cursor.row, frame.cursor.col, length);
  }
  const pc::Cursor& cursor() const { return s.console.screen().cursor; }
};

TEST(ReadingPlace, FollowsTheWindowAndEndsWhenTheFocusLeaves) {
  Window w;
  w.s.drag(5, 20, 8, 26);  // the window 3 rows down, 6 columns right
  EXPECT_TRUE(w.s.run([] { tui::KIT_DialogRun(); }));
  EXPECT_EQ(w.row, 8);
  EXPECT_EQ(w.cursor().row + 1, 8 + 2) << w.s.dump();
  EXPECT_EQ(w.cursor().col + 1, 16 + 3);
  EXPECT_EQ(w.reads(5), "Frage");
  EXPECT_FALSE(w.cursor().visible);
  EXPECT_TRUE(w.cursor().placed);

  w.s.press(k::Tab);
  EXPECT_TRUE(w.s.run([] { tui::KIT_DialogRun(); }));
  EXPECT_EQ(w.reads(4), "Zwei") << w.s.dump();
  // Back on the first button the button is read, not the named text.
  w.s.press(k::ShiftTab);
  EXPECT_TRUE(w.s.run([] { tui::KIT_DialogRun(); }));
  EXPECT_EQ(w.reads(4), "Eins") << w.s.dump();
}

TEST(ReadingPlace, AMessageBoxReadsItsFirstLineAndGivesThePlaceBack) {
  Window w;
  w.s.press(k::Enter);  // OK
  EXPECT_TRUE(w.s.run([] {
    tui::KIT_MsgBox("Erste Zeile", "Zweite Zeile", 'i');
    tui::KIT_DialogRun();
  }));
  ASSERT_GE(w.s.console.frames.size(), 2U);
  const pc::Screen& box = w.s.console.frames[w.s.console.frames.size() - 2];
  EXPECT_EQ(box.text(box.cursor.row, box.cursor.col, 11), "Erste Zeile");
  EXPECT_EQ(w.reads(5), "Frage") << w.s.dump();
}

// Without a named place the focused control is read: a list at its chosen
// entry, an input line at the typing position (where the cursor is shown).
TEST(ReadingPlace, ControlsAreReadWhereTheirContentIs) {
  test::Scenario s;
  int row = 5, col = 10;
  std::string name = "Anna";
  const std::vector<std::string> list{"", " 1", " 2", " 3", " 4", " 5"};
  int selection = 4;
  tui::KIT_WinOpen(row, col, 13, 40, " Test ", 0);
  tui::KIT_ListField(1, 3, "^Liste", 2, 3, 3, list, selection, 0);
  tui::KIT_InputLine(7, 3, "^Name:", 7, 10, 10, name);
  EXPECT_TRUE(s.run([] { tui::KIT_DialogRun(); }));
  const pc::Screen* frame = &s.console.screen();
  EXPECT_EQ(frame->text(frame->cursor.row, frame->cursor.col, 2), " 4") << s.dump();
  EXPECT_FALSE(frame->cursor.visible);

  s.press(k::Tab);  // leaves the list: the run ends, the next is on the line
  s.press(k::End);
  EXPECT_TRUE(s.run([] {
    tui::KIT_DialogRun();
    tui::KIT_DialogRun();
  }));
  frame = &s.console.screen();
  EXPECT_TRUE(frame->cursor.visible);
  EXPECT_EQ(frame->cursor.row + 1, 5 + 7);
  EXPECT_EQ(frame->cursor.col + 1, 10 + 10 + 4) << s.dump();
}

}  // namespace
