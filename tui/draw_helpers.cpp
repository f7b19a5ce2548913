// Cell-level drawing shared by every toolkit operation: 1-based positions,
// hot-key markers, frames and shadows.
#include <algorithm>

#include "pc/upper_case.h"
#include "tui/colors.h"
#include "tui/kit_state.h"

namespace tui::detail {

namespace {

// The tables below fill these in the order of declaration, so reordering the members would swap
// the corners and lines.
struct FrameChars {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
constexpr FrameChars SingleFrame{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr FrameChars DoubleFrame{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};

// Cells under a shadow keep their characters and turn dark grey on black,
// as if the window stood above the screen.

}  // namespace

// Positions count from 1 here and from 0 on the screen. A negative attribute changes the character
// and keeps the colours already there.
void SetCell(int row, int col, std::uint8_t ch, int attr) {
  pc::Screen& screen = Kit().screen;
  if (attr < 0) {
    screen.setChar(row - 1, col - 1, ch);
  } else {
    screen.set(row - 1, col - 1, pc::Cell{ch, static_cast<std::uint8_t>(attr)});
  }
}

void SetAttr(int row, int col, int attr) {
  Kit().screen.setAttr(row - 1, col - 1, static_cast<std::uint8_t>(attr));
}

void WriteText(int row, int col, std::string_view text, int attr) {
  for (std::size_t i = 0; i < text.size(); ++i)
    SetCell(row, col + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), attr);
}

// Returns the cells drawn, without markers: "^Ja" gives 2. A marker after a marker is drawn as a
// hot '^', and one at the end draws nothing.
int WriteHotText(int row, int col, std::string_view text, int attr, int hotAttr) {
  int drawn = 0;
  bool hotNext = false;
  for (const char c : text) {
    if (c == '^' && !hotNext) {
      hotNext = true;
      continue;
    }
    SetCell(row, col + drawn, static_cast<std::uint8_t>(c), hotNext ? hotAttr : attr);
    hotNext = false;
    ++drawn;
  }
  return drawn;
}

// Must treat markers exactly as WriteHotText does, since control widths are measured with it.
std::string StripHot(std::string_view text) {
  std::string out;
  bool hotNext = false;
  for (const char c : text) {
    if (c == '^' && !hotNext) {
      hotNext = true;
      continue;
    }
    out += c;
    hotNext = false;
  }
  return out;
}

unsigned char UpperCase(unsigned char c) { return pc::UpperCase437(c); }

// Only the first marker counts. Gives 0 when there is none or nothing follows it.
unsigned char HotLetter(std::string_view text) {
  const std::size_t at = text.find('^');
  if (at == std::string_view::npos || at + 1 >= text.size()) return 0;
  return UpperCase(static_cast<unsigned char>(text[at + 1]));
}

// Background of the first, foreground of the second: 0x70 and 0x0E give 0x7E.
int HotOn(int attr, int hotAttr) { return (attr & 0xF0) | (hotAttr & 0x0F); }

// Style 2 is double and any other value but 0 single. Below two rows or columns the corners would
// overlap, so nothing is drawn. The inside is left untouched.
void DrawFrame(int row, int col, int height, int width, int frame, int attr) {
  if (frame == 0 || height < 2 || width < 2) return;
  const FrameChars& f = frame == 2 ? DoubleFrame : SingleFrame;
  const int bottom = row + height - 1;
  const int right = col + width - 1;
  for (int c = col + 1; c < right; ++c) {
    SetCell(row, c, f.horizontal, attr);
    SetCell(bottom, c, f.horizontal, attr);
  }
  for (int r = row + 1; r < bottom; ++r) {
    SetCell(r, col, f.vertical, attr);
    SetCell(r, right, f.vertical, attr);
  }
  SetCell(row, col, f.topLeft, attr);
  SetCell(row, right, f.topRight, attr);
  SetCell(bottom, col, f.bottomLeft, attr);
  SetCell(bottom, right, f.bottomRight, attr);
}

int ShadowWidth(int shadow) {
  if (shadow == 0) return 0;
  return shadow == 1 ? 1 : 2;
}

// The shadow lies one row down and cols columns to the right. A 5 by 20 window at row 2, column 10
// with shadow 2 darkens columns 30 to 31 in rows 3 to 7, and columns 12 to 29 in row 7.
void DrawShadow(int row, int col, int height, int width, int shadow) {
  const int cols = ShadowWidth(shadow);
  if (cols == 0) return;
  for (int r = row + 1; r <= row + height; ++r)
    for (int c = col + width; c < col + width + cols; ++c) SetAttr(r, c, color::Shadow);
  for (int c = col + cols; c < col + width; ++c) SetAttr(row + height, c, color::Shadow);
}

std::vector<pc::Cell> SaveRect(const Rect& rect) {
  std::vector<pc::Cell> cells;
  // A negative area would turn into a huge size when converted, so it counts as 0.
  cells.reserve(static_cast<std::size_t>(std::max(0, rect.height * rect.width)));
  const pc::Screen& screen = Kit().screen;
  for (int r = 0; r < rect.height; ++r)
    for (int c = 0; c < rect.width; ++c) cells.push_back(screen.cell(rect.row + r - 1, rect.col + c - 1));
  return cells;
}

// Expects the rectangle given to SaveRect, as the cells are stored row by row without their
// positions. If there are too few, the remaining screen cells stay as they are.
void RestoreRect(const Rect& rect, const std::vector<pc::Cell>& cells) {
  pc::Screen& screen = Kit().screen;
  std::size_t i = 0;
  for (int r = 0; r < rect.height; ++r)
    for (int c = 0; c < rect.width; ++c, ++i)
      if (i < cells.size()) screen.set(rect.row + r - 1, rect.col + c - 1, cells[i]);
}

}  // namespace tui::detail
