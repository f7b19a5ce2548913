// Window records, scroll bars and what a click on them reports.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario.h"
#include "tui/kit.h"

namespace {

namespace k = pc::key;

// A viewer's set: a text record and two bars (vertical at column 70 from
// row 4, track 8 long; horizontal on row 15 from column 30, track 15 long).
struct Viewer {
  test::Scenario s;
  int text, vertical, horizontal;
  Viewer() {
    tui::KIT_ClearScreen(0x30);
    // Numbers are given out in order, and a bar takes three records: the text gets 1, the bars
    // start at 2 and 5, seven in all. The text area ends at column 69, just left of the vertical
    // bar.
    text = tui::KIT_WinDefine(4, 10, 11, 60, 0);
    // The length counts the track without its arrows: arrow on row 4, track on rows 5 to 12, arrow
    // on row 13.
    vertical = tui::KIT_ScrollBar(4, 70, 8, 0);
    horizontal = tui::KIT_ScrollBar(15, 30, 15, -1);
  }
};

TEST(ScrollBar, DrawsArrowsTrackAndThumb) {
  Viewer v;
  EXPECT_EQ(v.s.text(4, 70, 1), "\x18");
  EXPECT_EQ(v.s.text(5, 70, 1), "\xFE");
  EXPECT_EQ(v.s.text(6, 70, 1), "\xB0");
  EXPECT_EQ(v.s.text(13, 70, 1), "\x19");
  EXPECT_EQ(v.s.text(15, 30, 17), "\x1B\xFE" + std::string(14, '\xB0') + "\x1A");
  EXPECT_EQ(v.s.attr(5, 70), 0x30) << "drawn in the colours that are there";
  const struct {
    int percent;
    int thumb;  // offset on the 8-cell track
  } cases[] = {{0, 0}, {50, 4}, {100, 7}, {150, 7}, {-20, 0}, {43, 3}};
  // The percentage is limited to 0 to 100 and spread over offsets 0 to 7. 50 gives 3.5 and lands
  // on 4, 43 gives 3.01 and lands on 3.
  for (const auto& c : cases) {
    tui::KIT_ScrollSet(v.vertical, c.percent);
    std::string expected(8, '\xB0');
    expected[static_cast<std::size_t>(c.thumb)] = '\xFE';
    std::string track;
    for (int r = 5; r <= 12; ++r) track += v.s.text(r, 70, 1);
    EXPECT_EQ(track, expected) << c.percent;
  }
}

// An arrow reports a key. A track click reports no key but a percentage, offset * 100 / (length -
// 1), rounded down: row 8 is offset 3 of 7, so 42, and column 38 is offset 7 of 14, so 50. A
// clickPos of -1 in the table means it is not checked.
TEST(ScrollBar, ClicksReportTheirElement) {
  const struct {
    std::string name;
    int row, col;
    std::uint16_t key;
    int hit;  // 0 text record, 1 vertical bar, 2 horizontal bar, -1 none
    int clickPos;
  } cases[] = {
      {"up arrow", 4, 70, k::Up, 1, -1},
      {"down arrow", 13, 70, k::Down, 1, -1},
      {"left arrow", 15, 30, k::Left, 2, -1},
      {"right arrow", 15, 46, k::Right, 2, -1},
      {"top of the vertical track", 5, 70, 0, 1, 0},
      {"end of the vertical track", 12, 70, 0, 1, 100},
      {"inside the vertical track", 8, 70, 0, 1, 42},
      {"middle of the horizontal track", 15, 38, 0, 2, 50},
      {"text area", 7, 20, 0, 0, -1},
      {"nothing", 20, 5, 0, -1, -1},
  };
  for (const auto& c : cases) {
    Viewer v;
    v.s.click(c.row, c.col);
    EXPECT_EQ(tui::KIT_WaitKey(-1), c.key) << c.name;
    // The table cannot hold record numbers, since they are known only once the Viewer exists.
    const int want = c.hit == 0 ? v.text : c.hit == 1 ? v.vertical : c.hit == 2 ? v.horizontal : -1;
    EXPECT_EQ(tui::KIT_ScrollHit(), want) << c.name;
    EXPECT_EQ(tui::MouseHit, want) << c.name;
    if (c.clickPos >= 0) {
      EXPECT_EQ(tui::KIT_ScrollClickPos(), c.clickPos) << c.name;
    }
    int row = 0, col = 0;
    tui::KIT_MousePos(row, col);
    EXPECT_EQ(row, c.row) << c.name;
    EXPECT_EQ(col, c.col) << c.name;
    // The next key is no mouse hit; the click's release is not an event.
    v.s.press(k::Char('q'));
    EXPECT_EQ(tui::KIT_WaitKey(-1), k::Char('q')) << c.name;
    // 0 means the last input was a key; a click outside all records gives -1 instead.
    EXPECT_EQ(tui::KIT_ScrollHit(), 0) << c.name;
  }
}

TEST(WinDefine, ClickReportsItsKeyAndNumbersRunToAHundred) {
  test::Scenario s;
  const int f5 = tui::KIT_WinDefine(3, 3, 1, 10, k::F5);
  s.click(3, 8);
  EXPECT_EQ(tui::KIT_WaitKey(-1), k::F5);
  EXPECT_EQ(tui::KIT_ScrollHit(), f5);
  for (int i = 2; i <= 100; ++i) EXPECT_EQ(tui::KIT_WinDefine(1, 1, 1, 1, 0), i);
  // 0 means no record was free; valid numbers start at 1.
  EXPECT_EQ(tui::KIT_WinDefine(1, 1, 1, 1, 0), 0);
  EXPECT_EQ(tui::KIT_ScrollBar(5, 5, 4, 0), 0);
  tui::KIT_WinDrop(2);
  // 98 records are in use here, so two are free. One more drop leaves 97, and the bar then gets 98
  // to 100 and returns the first of them.
  EXPECT_EQ(tui::KIT_ScrollBar(5, 5, 4, 0), 0) << "a bar needs three records";
  tui::KIT_WinDrop(1);
  EXPECT_EQ(tui::KIT_ScrollBar(5, 5, 4, 0), 98);
}

TEST(WinDrop, AViewersSevenRecordsLeaveNothingBehind) {
  Viewer v;
  EXPECT_EQ(v.text, 1);
  // WinDrop takes away the newest records, so the count must match what was defined: one for the
  // text and three for each bar.
  tui::KIT_WinDrop(7);
  EXPECT_EQ(tui::KIT_WinDefine(1, 1, 1, 1, 0), 1);
  v.s.click(4, 70);
  EXPECT_EQ(tui::KIT_WaitKey(-1), 0) << "the old bar no longer answers";
  EXPECT_EQ(tui::KIT_ScrollHit(), -1);
}

TEST(WaitKey, PollingWithoutWaiting) {
  test::Scenario s;
  // With 0 the call returns at once, giving 0 when no key is there; the other tests pass -1 to
  // wait.
  EXPECT_EQ(tui::KIT_WaitKey(0), 0);
  s.press(k::F6);
  EXPECT_EQ(tui::KIT_WaitKey(0), k::F6);
  EXPECT_EQ(tui::KIT_LastKey(), k::F6);
}

}  // namespace
