// Screen operations with absolute positions, the status line, and what every
// wait for input shows.
#include <gtest/gtest.h>

#include <string>

#include "dos/program.h"
#include "support/scenario.h"
#include "tui/kit.h"

namespace {

namespace k = pc::key;

TEST(Desktop, FillsTheScreenWithThePattern) {
  test::Scenario s;
  tui::KIT_Desktop(23);
  // Corners, edge middles and the centre stand for the whole screen; 23 is 0x17.
  for (int r : {1, 13, 25})
    for (int c : {1, 40, 80}) {
      EXPECT_EQ(s.text(r, c, 1), "\xB1");
      EXPECT_EQ(s.attr(r, c), 0x17);
    }
}

TEST(Box, FramesAndFill) {
  test::Scenario s;
  tui::KIT_ClearScreen(0x07);
  tui::KIT_PutText(4, 4, "xxxxxx");
  // The box covers rows 3 to 6 and columns 3 to 8. The x in column 8 is overwritten by the frame,
  // the four in columns 4 to 7 stay.
  tui::KIT_Box(3, 3, 4, 6, 0x31, 2, 0, 0);
  EXPECT_EQ(s.text(3, 3, 6), "\xC9\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(s.text(4, 3, 6), "\xBAxxxx\xBA") << "inside kept without fill";
  EXPECT_EQ(s.text(6, 3, 6), "\xC8\xCD\xCD\xCD\xCD\xBC");
  EXPECT_EQ(s.attr(3, 3), 0x31);
  EXPECT_EQ(s.attr(4, 4), 0x07);
  // The same box again with attr 0 and fill on: characters change, colours do not, neither in the
  // frame nor inside.
  tui::KIT_Box(3, 3, 4, 6, 0, 1, 0, -1);
  EXPECT_EQ(s.text(3, 3, 6), "\xDA\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(s.text(4, 3, 6), "\xB3    \xB3") << "fill blanks the inside";
  EXPECT_EQ(s.attr(3, 3), 0x31) << "attr 0 keeps colours";
  EXPECT_EQ(s.attr(4, 4), 0x07);
  // Rows 10 to 12, columns 10 to 14. The shadow lies one row lower and one column to the right, so
  // it takes column 15 from row 11 and row 13 from column 11.
  tui::KIT_Box(10, 10, 3, 5, 0x70, 1, 1, 1);
  EXPECT_EQ(s.attr(11, 15), 0x08);
  EXPECT_EQ(s.attr(12, 15), 0x08);
  EXPECT_EQ(s.attr(13, 11), 0x08);
  EXPECT_EQ(s.attr(11, 16), 0x07) << "style 1 is one column wide";
}

TEST(FillAttr, RecoloursAndKeepsCharacters) {
  test::Scenario s;
  tui::KIT_PutText(5, 5, "abc");
  tui::KIT_FillAttr(5, 5, 2, 2, 0xF0);
  EXPECT_EQ(s.text(5, 5, 3), "abc");
  EXPECT_EQ(s.attr(5, 5), 0xF0);
  EXPECT_EQ(s.attr(6, 6), 0xF0);
  // The area is two columns wide, so the c in column 7 keeps its old colour although it belongs to
  // the same word.
  EXPECT_EQ(s.attr(5, 7), 0x07);
}

// start counts from 1, and 0 is taken as 1. The field is always filled to its width: "abcdef" from
// 3 with width 6 gives "cdef" and two blanks, and a start behind the end gives blanks only.
TEST(PutMid, CutsFromStartAndPads) {
  const struct {
    std::string text;
    int start, width;
    std::string shown;
  } cases[] = {{"abcdef", 1, 4, "abcd"},
               {"abcdef", 3, 6, "cdef  "},
               {"abc", 5, 3, "   "},
               {"", 1, 2, "  "},
               {"abc", 0, 2, "ab"}};
  for (const auto& c : cases) {
    test::Scenario s;
    tui::KIT_PutMid(2, 2, c.text, c.start, c.width, 0x30);
    EXPECT_EQ(s.text(2, 2, c.width), c.shown) << c.text << " from " << c.start;
    EXPECT_EQ(s.attr(2, 2), 0x30);
    EXPECT_EQ(s.text(2, 2 + c.width, 1), " ");
  }
  test::Scenario s;
  tui::KIT_FillAttr(1, 1, 1, 10, 0x4F);
  tui::KIT_PutMid(1, 1, "ab", 1, 3, 0);
  EXPECT_EQ(s.attr(1, 2), 0x4F) << "attr 0 keeps colours";
}

// A tab always moves on by at least one column: after the eight characters of "abcdefgh" it adds
// eight blanks and not none.
TEST(ExpandTabs, StopsEveryEightColumns) {
  const struct {
    std::string in, out;
  } cases[] = {{"\tx", "        x"},
               {"ab\tc", "ab      c"},
               {"abcdefgh\ti", "abcdefgh        i"},
               {"a\t\tb", "a               b"},
               {"ohne", "ohne"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(tui::KIT_ExpandTabs(c.in, 8), c.out) << c.in;
}

TEST(StatusLine, CaretsSwitchTheHighlightAndTheRowIsFilled) {
  test::Scenario s;
  tui::KIT_Desktop(0x17);
  // Row 0 stands for the bottom row, 25. Each caret switches between the two colours and takes no
  // column itself, so the E is in column 2 and the hyphen after the second caret in column 5.
  tui::KIT_StatusLine(0, " ^Esc^-Beenden", 0x70, 0x74);
  EXPECT_EQ(s.row(25), " Esc-Beenden" + std::string(68, ' '));
  EXPECT_EQ(s.attr(25, 1), 0x70);
  EXPECT_EQ(s.attr(25, 2), 0x74);
  EXPECT_EQ(s.attr(25, 4), 0x74);
  EXPECT_EQ(s.attr(25, 5), 0x70);
  EXPECT_EQ(s.attr(25, 80), 0x70);
  tui::KIT_StatusLine(3, std::string(90, 'x'), 0x70, 0x74);
  EXPECT_EQ(s.row(3), std::string(80, 'x'));
  // The ten characters too many are cut off and do not run on into the next row.
  EXPECT_EQ(s.row(4)[0], '\xB1');
}

TEST(StatusLine, EveryWaitShowsItWhenSwitchedOn) {
  test::Scenario s;
  tui::KIT_Desktop(0x17);
  tui::StatusText = " Bitte warten";
  tui::StatusLineOn = 0;
  s.press(k::Enter);
  tui::KIT_WaitKey(-1);
  // frames holds what was presented to the console, counted from 0: row 24 here is row 25
  // elsewhere. The text is set but switched off, so the pattern is still there.
  EXPECT_EQ(s.console.frames.back().text(24, 0, 3), "\xB1\xB1\xB1");
  tui::StatusLineOn = -1;
  s.press(k::Enter);
  tui::KIT_WaitKey(-1);
  EXPECT_EQ(s.console.frames.back().text(24, 0, 13), " Bitte warten");
  // The colours follow the menu titles' settings.
  tui::KIT_MenuSettings().menuAttr = 0x1F;
  s.press(k::Enter);
  tui::KIT_WaitKey(-1);
  // The colour is looked up at each wait, so a changed setting shows without setting StatusText
  // again.
  EXPECT_EQ(s.console.frames.back().cell(24, 1).attr, 0x1F);
}

TEST(Init, ResetsEverything) {
  test::Scenario first;
  tui::StatusText = "alt";
  tui::StatusLineOn = 1;
  int row = 0, col = 0;
  tui::KIT_WinOpen(row, col, 5, 20, " x ", 0);
  tui::KIT_WinDefine(1, 1, 1, 1, 0);
  tui::KIT_ColorScheme(2);
  // Creating a scenario resets the library and connects it to the new console, even while the
  // first one still exists. Tests rely on this to start clean after a test that left windows or
  // records open.
  test::Scenario second;
  EXPECT_EQ(tui::KIT_WindowDepth(), 0);
  EXPECT_EQ(tui::StatusText, "");
  EXPECT_EQ(tui::StatusLineOn, 0);
  EXPECT_EQ(tui::KIT_WinDefine(1, 1, 1, 1, 0), 1);
  EXPECT_EQ(tui::KIT_DialogColors().frameStyle, 0);
  EXPECT_EQ(&tui::KIT_Console(), &second.console);
}

TEST(ColorScheme, SetsDiffer) {
  test::Scenario s;
  tui::KIT_ColorScheme(4);
  // A copy is needed here: a reference would follow the next scheme and compare it with itself.
  const tui::DialogColors four = tui::KIT_DialogColors();
  tui::KIT_ColorScheme(0);
  EXPECT_NE(tui::KIT_DialogColors().text, four.text);
  tui::KIT_ColorScheme(9);  // unknown: unchanged
  EXPECT_NE(tui::KIT_DialogColors().text, four.text);
  for (int n = 0; n < 6; ++n) {
    tui::KIT_ColorScheme(n);
    const tui::DialogColors& c = tui::KIT_DialogColors();
    // The focused and the disabled button must look different from a plain one in each of the six
    // schemes.
    EXPECT_NE(c.button, c.buttonFocus) << n;
    EXPECT_NE(c.button, c.disabled) << n;
    EXPECT_EQ(c.frameStyle, 0) << n;
  }
}

TEST(ToneAndPause, GoToTheDevicesAfterPresenting) {
  test::Scenario s;
  tui::KIT_PutText(1, 1, "vorher");
  tui::KIT_Tone(750, 0.4);
  tui::KIT_Pause(2);
  // The devices only record their calls. ASSERT stops the test here, before element 0 of an empty
  // vector is read.
  ASSERT_EQ(s.speaker.tones.size(), 1u);
  EXPECT_EQ(s.speaker.tones[0], (pc::Tone{750, 0.4}));
  ASSERT_EQ(s.clock.pauses.size(), 1u);
  EXPECT_EQ(s.clock.pauses[0], 2);
  // No wait for input took place, so a frame can only come from the tone or the pause.
  ASSERT_FALSE(s.console.frames.empty());
  EXPECT_EQ(s.console.frames.back().text(0, 0, 6), "vorher");
}

}  // namespace

namespace {

TEST(SystemQueries, ProgramDirectoryEndsWithABackslash) {
  dos::SetProgramPath("C:\\LEXIKANT\\LEXIKANT.EXE");
  EXPECT_EQ(tui::KIT_ExePath(), "C:\\LEXIKANT\\LEXIKANT.EXE");
  EXPECT_EQ(tui::KIT_ExeDir(), "C:\\LEXIKANT\\");
  // The path is global and no Scenario is used here, so it is cleared by hand for the tests that
  // follow.
  dos::SetProgramPath("");
}

}  // namespace
