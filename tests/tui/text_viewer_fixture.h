#pragma once
// The viewer in the list window's frame: 13 rows by 72 columns, so 11 rows of
// 68 columns of text, with the scroll bars in the right and bottom frame lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario.h"
#include "tui/kit.h"
#include "tui/text_viewer.h"

namespace viewer_test {

constexpr int FrameRow = 5, FrameCol = 5, FrameHeight = 13, FrameWidth = 72;
constexpr int TextTop = FrameRow + 1, TextLeft = FrameCol + 2;
constexpr int VisibleRows = FrameHeight - 2, VisibleCols = FrameWidth - 4;
constexpr int VBarCol = TextLeft + VisibleCols + 1;
constexpr int VBarUp = TextTop, VBarTrackTop = TextTop + 1, VBarTrackBottom = TextTop + VisibleRows - 3;
constexpr int VBarDown = VBarTrackBottom + 1;
constexpr int HBarRow = TextTop + VisibleRows;
constexpr int HBarLeft = TextLeft + VisibleCols - 19, HBarTrackFirst = HBarLeft + 1,
              HBarTrackLast = HBarLeft + 15;
constexpr int HBarRight = HBarTrackLast + 1;
constexpr int TextAttr = 0x30;
constexpr unsigned char Thumb = 0xFE;

// size entries, the first filled of them "Zeile 0", "Zeile 1", ...
inline std::vector<std::string> Lines(int filled, int size) {
  std::vector<std::string> lines(static_cast<std::size_t>(size));
  for (int i = 0; i < filled; ++i) lines[static_cast<std::size_t>(i)] = "Zeile " + std::to_string(i);
  return lines;
}

class ViewerTest : public ::testing::Test {
 protected:
  test::Scenario s;
  int result = -1;
  int row = FrameRow, col = FrameCol;

  // Runs the viewer on the queued input; false when it was still waiting.
  bool view(const std::vector<std::string>& lines, const tui::ViewerStyle& style = {}) {
    tui::LineStore store;
    for (const std::string& line : lines) store.push_back(line);
    return !s.run(
        [&] { result = tui::TextViewer(row, col, FrameHeight, FrameWidth, store, TextAttr, style); });
  }

  void keys(std::initializer_list<std::uint16_t> codes) {
    for (const std::uint16_t code : codes) s.press(code);
  }

  // Where the text cursor stood when the last key was read (1-based).
  int cursorRow() const { return s.console.screen().cursor.row + 1; }
  int cursorCol() const { return s.console.screen().cursor.col + 1; }
  bool cursorShown() const { return s.console.screen().cursor.visible; }

  // Row of the thumb on the vertical bar, 0 when none is drawn.
  int verticalThumbRow() const {
    for (int r = VBarTrackTop; r <= VBarTrackBottom; ++r)
      if (static_cast<unsigned char>(s.text(r, VBarCol, 1)[0]) == Thumb) return r;
    return 0;
  }
  int horizontalThumbCol() const {
    for (int c = HBarTrackFirst; c <= HBarTrackLast; ++c)
      if (static_cast<unsigned char>(s.text(HBarRow, c, 1)[0]) == Thumb) return c;
    return 0;
  }

  // The text area's row i (0-based), trailing blanks removed.
  std::string shown(int i) const {
    std::string t = s.text(TextTop + i, TextLeft, VisibleCols);
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
  }
};

// The frame the caller draws, as the list window does.
inline void DrawFrame() { tui::KIT_Box(FrameRow, FrameCol, FrameHeight, FrameWidth, 0x31, 2, 0, -1); }

}  // namespace viewer_test
