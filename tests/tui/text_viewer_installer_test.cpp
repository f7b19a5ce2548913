// The installer's viewer: inside a panel that can be dragged, with the
// position indicator and the panel's close box.
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "text_viewer_fixture.h"

namespace viewer_test {
namespace {

namespace k = pc::key;

class InstallerViewer : public ViewerTest {
 protected:
  void SetUp() override {
    style.kind = tui::ViewerStyle::Kind::Installer;
    tui::KIT_PanelOpen(FrameRow, FrameCol, FrameHeight, FrameWidth, 0x31, 1, 0);
    tui::KIT_PanelHandles();
  }
  std::string indicator(int frameRow = FrameRow, int frameCol = FrameCol) const {
    std::string t = s.text(frameRow + FrameHeight - 1, frameCol + 3, 20);
    return t.substr(0, t.find("────────"_cp) + 24);
  }
  tui::ViewerStyle style;
};

TEST_F(InstallerViewer, ShowsLineAndColumnInTheBottomFrameLine) {
  s.press(k::Enter);
  ASSERT_TRUE(view(Lines(20, 44), style));
  EXPECT_EQ(s.text(FrameRow + FrameHeight - 1, TextLeft + 1, 13), "┤1:1├────────"_cp);

  s.console.queue.clear();
  for (int i = 0; i < 11; ++i) s.press(k::Down);
  s.press(k::Right);
  s.press(k::Right);
  s.press(k::Enter);
  ASSERT_TRUE(view(Lines(20, 44), style));
  EXPECT_EQ(s.text(FrameRow + FrameHeight - 1, TextLeft + 1, 14), "┤12:3├────────"_cp);
}

// A drag of the top frame line moves the panel; the viewer goes on at the new
// place, its mouse areas with it, and the caller gets the new position.
TEST_F(InstallerViewer, DragMovesThePanelAndTheViewerFollows) {
  s.drag(FrameRow, FrameCol + 30, FrameRow + 2, FrameCol + 27);
  s.click(TextTop + 2 + 4, TextLeft - 3 + 6);
  s.press(k::Enter);
  ASSERT_TRUE(view(Lines(20, 44), style));
  EXPECT_EQ(row, FrameRow + 2);
  EXPECT_EQ(col, FrameCol - 3);
  EXPECT_EQ(result, 4);
  EXPECT_EQ(s.text(TextTop + 2, TextLeft - 3, 7), "Zeile 0");
  EXPECT_EQ(cursorRow(), TextTop + 2 + 4);
  EXPECT_EQ(cursorCol(), TextLeft - 3 + 6);
  EXPECT_EQ(s.text(FrameRow + 2 + FrameHeight - 1, TextLeft - 3 + 1, 5), "┤5:7├"_cp);
}

TEST_F(InstallerViewer, CloseBoxEndsOnlyWhenLetGoOnIt) {
  s.console.mouse(pc::MouseAction::Press, FrameRow, FrameCol + 3);
  s.console.mouse(pc::MouseAction::Release, FrameRow + 3, FrameCol + 20);
  s.press(k::Down);
  s.click(FrameRow, FrameCol + 3);
  ASSERT_TRUE(view(Lines(20, 44), style));
  EXPECT_EQ(tui::KIT_LastKey(), k::Esc);
  EXPECT_EQ(result, 1);
}

}  // namespace
}  // namespace viewer_test
