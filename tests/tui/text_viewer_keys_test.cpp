// The viewer's keys and limits: how far the cursor may go, how the view
// follows it, tab expansion and the keys that end it.
#include <string>
#include <vector>

#include "pc/keys.h"
#include "text_viewer_fixture.h"

namespace viewer_test {
namespace {

namespace k = pc::key;

using ViewerKeys = ViewerTest;

struct LimitCase {
  const char* name;
  std::vector<std::uint16_t> keys;
  int curLine;
  int cursorRow;  // screen row offset of the cursor
};

// Three lines in a list of 44: the cursor may stand on the empty line under
// the third, not further, however it gets there.
TEST_F(ViewerKeys, ThreeLinesLetTheCursorGoOneBelowTheLast) {
  const std::vector<LimitCase> cases = {
      {"Down past the text", {k::Down, k::Down, k::Down, k::Down, k::Down, k::Down}, 3, 3},
      {"Ctrl+PgDn", {k::CtrlPgDn}, 3, 3},
      // PgDn moves the view a page too; the cursor line becomes its top.
      {"PgDn", {k::PgDn}, 3, 0},
      {"Up at the top", {k::Up, k::PgUp}, 0, 0},
      {"Ctrl+PgUp back", {k::CtrlPgDn, k::CtrlPgUp}, 0, 0},
      {"Down then Up", {k::CtrlPgDn, k::Down, k::Up}, 2, 2},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    s.console.queue.clear();
    for (const std::uint16_t key : c.keys) s.press(key);
    s.press(k::Enter);
    ASSERT_TRUE(view(Lines(3, 44)));
    EXPECT_EQ(result, c.curLine);
    EXPECT_EQ(cursorRow(), TextTop + c.cursorRow);
  }
  EXPECT_EQ(shown(2), "Zeile 2");
  EXPECT_EQ(shown(3), "");
}

// A list filled to its upper bound: the cursor stops VisibleRows before it,
// the view reaches the line before it, the last entry is never shown.
TEST_F(ViewerKeys, FullListNeverShowsTheEntryAtTheUpperBound) {
  keys({k::PgDn, k::PgDn, k::PgDn, k::PgDn, k::PgDn, k::Down});
  s.press(k::Enter);
  ASSERT_TRUE(view(Lines(44, 44)));
  EXPECT_EQ(result, 44 - 1 - VisibleRows);
  EXPECT_EQ(shown(0), "Zeile 32");
  EXPECT_EQ(shown(VisibleRows - 1), "Zeile 42");
  EXPECT_FALSE(s.contains("Zeile 43")) << s.dump();
}

TEST_F(ViewerKeys, PgDnKeepsTheCursorsScreenRowPgUpLetsTheViewFollow) {
  keys({k::Down, k::Down, k::PgDn});
  s.press(k::Enter);
  ASSERT_TRUE(view(Lines(100, 100)));
  EXPECT_EQ(result, 2 + VisibleRows);
  EXPECT_EQ(cursorRow(), TextTop + 2);
  EXPECT_EQ(shown(0), "Zeile 11");

  s.console.queue.clear();
  keys({k::Down, k::Down, k::PgDn, k::PgUp});
  s.press(k::Enter);
  ASSERT_TRUE(view(Lines(100, 100)));
  EXPECT_EQ(result, 2);
  EXPECT_EQ(shown(0), "Zeile 2");
  EXPECT_EQ(cursorRow(), TextTop);
}

TEST_F(ViewerKeys, TabsExpandToStopsOfEightAndEndGoesAfterTheExpandedLine) {
  const std::vector<std::string> lines = {"\tWort", "ab\tc\td", "ohne"};
  keys({k::End});
  s.press(k::Enter);
  ASSERT_TRUE(view(lines));
  EXPECT_EQ(shown(0), "        Wort");
  EXPECT_EQ(shown(1), "ab      c       d");
  EXPECT_EQ(cursorCol(), TextLeft + 12);
  EXPECT_EQ(cursorRow(), TextTop);
}

// Columns run to 255 at most; the view follows the cursor sideways.
TEST_F(ViewerKeys, ColumnsScrollWithTheCursorUpToColumn255) {
  std::string longLine;
  for (int i = 0; i < 300; ++i) longLine += static_cast<char>('a' + i % 26);
  const std::vector<std::string> lines = {longLine};

  keys({k::End});
  s.press(k::Enter);
  ASSERT_TRUE(view(lines));
  EXPECT_EQ(cursorCol(), TextLeft + VisibleCols - 1);
  const int leftCol = 255 - VisibleCols + 1;
  EXPECT_EQ(shown(0), longLine.substr(static_cast<std::size_t>(leftCol), VisibleCols));

  s.console.queue.clear();
  keys({k::End, k::Home});
  s.press(k::Enter);
  ASSERT_TRUE(view(lines));
  EXPECT_EQ(cursorCol(), TextLeft);
  EXPECT_EQ(shown(0), longLine.substr(0, VisibleCols));

  s.console.queue.clear();
  for (int i = 0; i < VisibleCols + 2; ++i) s.press(k::Right);
  s.press(k::Left);
  s.press(k::Enter);
  ASSERT_TRUE(view(lines));
  EXPECT_EQ(cursorCol(), TextLeft + VisibleCols - 2);
  EXPECT_EQ(shown(0), longLine.substr(3, VisibleCols));

  // End on a short line brings the view back to the line's start.
  s.console.queue.clear();
  for (int i = 0; i < 100; ++i) s.press(k::Right);
  keys({k::Down, k::End});
  s.press(k::Enter);
  std::vector<std::string> twoLines(44);
  twoLines[0] = longLine;
  twoLines[1] = "abcdef";
  ASSERT_TRUE(view(twoLines));
  EXPECT_EQ(cursorCol(), TextLeft + 6);
  EXPECT_EQ(shown(1), "abcdef");
}

TEST_F(ViewerKeys, EmptyListsShowNothingAndKeepTheCursorOnTheFirstRow) {
  for (const auto& lines : {std::vector<std::string>(44), std::vector<std::string>{}}) {
    SCOPED_TRACE(lines.size());
    s.console.queue.clear();
    keys({k::Down, k::PgDn, k::CtrlPgDn, k::End, k::Down});
    s.press(k::Enter);
    DrawFrame();
    ASSERT_TRUE(view(lines));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(cursorRow(), TextTop);
    EXPECT_EQ(cursorCol(), TextLeft);
    for (int i = 0; i < VisibleRows; ++i) EXPECT_EQ(shown(i), "") << i;
    // Nothing to scroll: the thumb rests at the top.
    EXPECT_EQ(verticalThumbRow(), VBarTrackTop);
  }
}

TEST_F(ViewerKeys, ThumbsFollowTheCursor) {
  DrawFrame();
  keys({k::CtrlPgDn});
  s.press(k::Enter);
  ASSERT_TRUE(view(Lines(44, 44)));
  EXPECT_EQ(verticalThumbRow(), VBarTrackBottom);
  EXPECT_EQ(horizontalThumbCol(), HBarTrackFirst);

  s.console.queue.clear();
  keys({k::End});
  s.press(k::Enter);
  ASSERT_TRUE(view({std::string(77, 'x')}));
  EXPECT_EQ(verticalThumbRow(), VBarTrackTop);
  EXPECT_EQ(horizontalThumbCol(), HBarTrackLast);
}

// Keys the viewer does not handle end it; the caller reads them with
// KIT_LastKey and gets the cursor line back.
TEST_F(ViewerKeys, UnhandledKeysEndTheViewer) {
  const std::vector<std::uint16_t> enders = {k::Tab, k::Enter, k::Char('x'), k::Esc, k::ShiftTab, k::F5};
  for (const std::uint16_t ender : enders) {
    SCOPED_TRACE(ender);
    s.console.queue.clear();
    keys({k::Down, ender});
    ASSERT_TRUE(view(Lines(3, 44)));
    EXPECT_EQ(tui::KIT_LastKey(), ender);
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(tui::KIT_Screen().cursor.visible);
  }
}

TEST_F(ViewerKeys, F1ShowsTheTrainersHelpAndGoesOnButEndsTheInstallers) {
  int helpShown = 0;
  tui::ViewerStyle trainer;
  trainer.onHelp = [&] { ++helpShown; };
  keys({k::F1, k::Down, k::Enter});
  ASSERT_TRUE(view(Lines(3, 44), trainer));
  EXPECT_EQ(helpShown, 1);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(tui::KIT_LastKey(), k::Enter);

  s.console.queue.clear();
  tui::ViewerStyle installer;
  installer.kind = tui::ViewerStyle::Kind::Installer;
  keys({k::Down, k::F1});
  ASSERT_TRUE(view(Lines(3, 44), installer));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(tui::KIT_LastKey(), k::F1);
}

// The seven records go back however the viewer is left, so a long session
// never runs out of them.
TEST_F(ViewerKeys, ReleasesItsRecordsAlsoWhenLeftByAnError) {
  s.press(k::Enter);
  ASSERT_TRUE(view(Lines(3, 44)));
  EXPECT_EQ(tui::KIT_WinDefine(1, 1, 1, 1, 0), 1);
  tui::KIT_WinDrop(1);

  s.press(k::Down);  // then the script runs out inside the viewer
  EXPECT_FALSE(view(Lines(3, 44)));
  EXPECT_EQ(tui::KIT_WinDefine(1, 1, 1, 1, 0), 1);
}

}  // namespace
}  // namespace viewer_test
