// The screen operations with absolute positions.
#include <algorithm>

#include "tui/kit_state.h"

namespace tui {

using namespace detail;

namespace {
constexpr std::uint8_t DesktopPattern = 0xB1;
constexpr int DefaultTabWidth = 8;
}  // namespace

void KIT_Desktop(int attr) {
  // The fill counts rows and columns from 0, while KIT_CursorAt takes positions counted from 1.
  Kit().screen.fill(0, 0, pc::ScreenRows, pc::ScreenCols,
                    pc::Cell{DesktopPattern, static_cast<std::uint8_t>(attr)});
}

void KIT_FillAttr(int row, int col, int height, int width, int attr) {
  for (int r = row; r < row + height; ++r)
    for (int c = col; c < col + width; ++c) SetAttr(r, c, attr);
}

void KIT_Box(int row, int col, int height, int width, int attr, int frame, int shadow, int fill) {
  // An attr of 0 is handed on as -1, so a caller cannot ask for attribute 0 itself.
  const int cellAttr = attr == 0 ? -1 : attr;
  if (fill != 0) {
    // Leaves the outermost ring of cells to the frame: a 3 by 3 box blanks one cell here, and a
    // height or width of 2 or less blanks none.
    for (int r = row + 1; r < row + height - 1; ++r)
      for (int c = col + 1; c < col + width - 1; ++c) SetCell(r, c, ' ', cellAttr);
  }
  if (frame != 0) {
    DrawFrame(row, col, height, width, frame, cellAttr);
  } else if (fill != 0) {
    // Without a frame the whole rectangle is the inside.
    for (int r = row; r < row + height; ++r)
      for (int c = col; c < col + width; ++c)
        if (r == row || r == row + height - 1 || c == col || c == col + width - 1)
          SetCell(r, c, ' ', cellAttr);
  }
  DrawShadow(row, col, height, width, shadow);
}

void KIT_PutText(int row, int col, std::string_view text) { WriteText(row, col, text, -1); }

void KIT_PutMid(int row, int col, std::string_view text, int start, int width, int attr) {
  // start counts from 1, and anything lower is taken as 1, so the subtraction cannot wrap around.
  const std::size_t from = static_cast<std::size_t>(std::max(1, start) - 1);
  for (int i = 0; i < width; ++i) {
    const std::size_t at = from + static_cast<std::size_t>(i);
    // Past the end of the text blanks are written, so all width cells are replaced and no older
    // text remains: "abc" with start 2 and width 4 gives "bc" and two blanks.
    const std::uint8_t ch = at < text.size() ? static_cast<std::uint8_t>(text[at]) : ' ';
    SetCell(row, col + i, ch, attr == 0 ? -1 : attr);
  }
}

std::string KIT_ExpandTabs(std::string_view text, int tabWidth) {
  if (tabWidth <= 0) tabWidth = DefaultTabWidth;
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\t') {
      // Fills up to the next tab stop, measured on the expanded text: with width 8, a tab after
      // "ab" adds 6 blanks, and one at length 8 adds a full 8.
      out.append(static_cast<std::size_t>(tabWidth - static_cast<int>(out.size() % tabWidth)), ' ');
    } else {
      out += c;
    }
  }
  return out;
}

void KIT_ClearScreen(int attr) {
  pc::Screen& screen = Kit().screen;
  screen.clear(static_cast<std::uint8_t>(attr));
  screen.cursor.row = 0;
  screen.cursor.col = 0;
}

void KIT_CursorAt(int row, int col) {
  pc::Cursor& cursor = Kit().screen.cursor;
  cursor.row = row - 1;
  cursor.col = col - 1;
  cursor.visible = true;
  // Typing happens where the reader reads.
  cursor.readRow = cursor.row;
  cursor.readCol = cursor.col;
}

void KIT_ReadAt(int row, int col) {
  pc::Cursor& cursor = Kit().screen.cursor;
  cursor.readRow = row - 1;
  cursor.readCol = col - 1;
}

void KIT_WinReadAt(int row, int col) {
  // Without an open window the call does nothing.
  if (Window* w = TopWindow()) {
    w->readRow = row;
    w->readCol = col;
  }
}

// Only the flag changes; the position stays, and FrameCursor may then put the frame's cursor at
// the reading place until KIT_CursorAt shows it again.
void KIT_CursorHide() { Kit().screen.cursor.visible = false; }

}  // namespace tui
