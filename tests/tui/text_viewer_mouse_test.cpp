// The viewer and the mouse: the scroll bars' tracks and arrows, clicks into
// the text, clicks elsewhere, and the dialog around the trainer's viewer.
#include <string>
#include <vector>

#include "pc/keys.h"
#include "text_viewer_fixture.h"

namespace viewer_test {
namespace {

namespace k = pc::key;

using ViewerMouse = ViewerTest;

TEST_F(ViewerMouse, VerticalTrackPlacesTheCursorByPercent) {
  struct Case {
    int row;
    int curLine;
  };
  for (const Case c : {Case{VBarTrackBottom, 44 - 1 - VisibleRows}, Case{VBarTrackTop, 0}}) {
    SCOPED_TRACE(c.row);
    s.console.queue.clear();
    s.press(k::CtrlPgDn);
    s.press(k::Up);
    s.click(c.row, VBarCol);
    s.press(k::Enter);
    DrawFrame();
    ASSERT_TRUE(view(Lines(44, 44)));
    EXPECT_EQ(result, c.curLine);
  }
}

// An arrow moves the cursor and scrolls the view with it, so the cursor
// keeps its row on the screen.
TEST_F(ViewerMouse, BarArrowsScrollTheViewWithTheCursor) {
  s.click(VBarDown, VBarCol);
  s.click(VBarDown, VBarCol);
  s.click(VBarDown, VBarCol);
  s.click(VBarUp, VBarCol);
  s.press(k::Enter);
  DrawFrame();
  ASSERT_TRUE(view(Lines(100, 100)));
  EXPECT_EQ(result, 2);
  EXPECT_EQ(shown(0), "Zeile 2");
  EXPECT_EQ(cursorRow(), TextTop);

  s.console.queue.clear();
  s.click(HBarRow, HBarRight);
  s.press(k::Enter);
  ASSERT_TRUE(view({"0123456789"}));
  EXPECT_EQ(shown(0), "123456789");
  EXPECT_EQ(cursorCol(), TextLeft);
}

TEST_F(ViewerMouse, HorizontalTrackPlacesTheCursorByPercentOfTheLine) {
  const std::string line(77, 'x');
  s.click(HBarRow, HBarTrackLast);
  s.press(k::Enter);
  DrawFrame();
  ASSERT_TRUE(view({line}));
  // Line length 78: the cursor goes to column 78, just after the line.
  EXPECT_EQ(cursorCol(), TextLeft + VisibleCols - 1);
  EXPECT_EQ(shown(0), std::string(77 - (78 - VisibleCols + 1), 'x'));

  s.console.queue.clear();
  s.press(k::End);
  s.click(HBarRow, HBarTrackFirst);
  s.press(k::Enter);
  ASSERT_TRUE(view({line}));
  EXPECT_EQ(cursorCol(), TextLeft);
}

TEST_F(ViewerMouse, ClickIntoTheTextPutsTheCursorOnTheCell) {
  s.press(k::PgDn);
  s.click(TextTop + 4, TextLeft + 10);
  s.press(k::Enter);
  ASSERT_TRUE(view(Lines(100, 100)));
  EXPECT_EQ(result, VisibleRows + 4);
  EXPECT_EQ(cursorRow(), TextTop + 4);
  EXPECT_EQ(cursorCol(), TextLeft + 10);

  // Below the text the cursor stops on the first empty line.
  s.console.queue.clear();
  s.click(TextTop + 8, TextLeft);
  s.press(k::Enter);
  ASSERT_TRUE(view(Lines(3, 44)));
  EXPECT_EQ(result, 3);
}

TEST_F(ViewerMouse, ClickOnNothingEndsTheTrainersViewerAndIsIgnoredByTheInstallers) {
  s.press(k::Down);
  s.click(2, 2);
  ASSERT_TRUE(view(Lines(3, 44)));
  EXPECT_EQ(result, 1);

  s.console.queue.clear();
  tui::ViewerStyle installer;
  installer.kind = tui::ViewerStyle::Kind::Installer;
  s.press(k::Down);
  s.click(2, 2);
  s.press(k::Down);
  s.press(k::Enter);
  ASSERT_TRUE(view(Lines(3, 44), installer));
  EXPECT_EQ(result, 2);
  EXPECT_EQ(tui::KIT_LastKey(), k::Enter);
}

// Inside a dialog the trainer's viewer gives way to the dialog: a click on a
// button ends it and the button acts on the next dialog run; Tab moves on.
class ViewerInDialog : public ViewerTest {
 protected:
  void SetUp() override {
    int r = FrameRow - 2, c = FrameCol - 1;
    tui::KIT_WinOpen(r, c, 20, 74, " Liste ", 1);
    tui::KIT_Area(2, 3, "", 13, 72);
    tui::KIT_Button(17, 4, "  ^Drucken  ");
    tui::KIT_Button(17, 29, "   ^Hilfe   ");
    DrawFrame();
  }
};

TEST_F(ViewerInDialog, ClickOnAButtonEndsTheViewerAndChoosesTheButton) {
  s.press(k::Down);
  s.click(FrameRow + 15, FrameCol + 6);
  ASSERT_TRUE(view(Lines(3, 44)));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(tui::KIT_DialogRun(), 2);
  EXPECT_EQ(tui::KIT_LastKey(), k::Enter);
}

TEST_F(ViewerInDialog, TabAndAltHotKeysBelongToTheDialog) {
  s.press(k::Tab);
  ASSERT_TRUE(view(Lines(3, 44)));
  EXPECT_EQ(tui::KIT_LastKey(), k::Tab);
  s.press(k::Enter);
  EXPECT_EQ(tui::KIT_DialogRun(), 2);

  s.alt('h');
  tui::KIT_DefaultButton(1);
  ASSERT_TRUE(view(Lines(3, 44)));
  EXPECT_EQ(tui::KIT_DialogRun(), 3);
}

}  // namespace
}  // namespace viewer_test
