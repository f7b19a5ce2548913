#pragma once
// The PC text screen: 25 rows of 80 cells, each a cp437 byte and an attribute
// byte (background * 16 + foreground), and the hardware text cursor.
// Positions here are 0-based (row 0..24, column 0..79); the toolkit, which
// speaks the 1-based positions of the programs, converts at its edge.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

constexpr int ScreenRows = 25;
constexpr int ScreenCols = 80;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Cursor {
  int row = 0;
  int col = 0;
  bool visible = false;
  // Where a screen reader should read while the cursor is hidden: the caret
  // is left there after each frame. -1 for nowhere in particular.
  int readRow = -1;
  int readCol = -1;
  friend bool operator==(const Cursor&, const Cursor&) = default;
};

class Screen {
 public:
  Screen() { clear(0x07); }

  static bool inside(int row, int col) {
    return row >= 0 && row < ScreenRows && col >= 0 && col < ScreenCols;
  }

  // Out-of-range positions are ignored on write and read as a blank cell, so
  // a window dragged partly off the screen never corrupts memory.
  Cell cell(int row, int col) const { return inside(row, col) ? cells_[row * ScreenCols + col] : Cell{}; }
  void set(int row, int col, Cell c) {
    if (inside(row, col)) cells_[row * ScreenCols + col] = c;
  }
  void setChar(int row, int col, std::uint8_t ch) {
    if (inside(row, col)) cells_[row * ScreenCols + col].ch = ch;
  }
  void setAttr(int row, int col, std::uint8_t attr) {
    if (inside(row, col)) cells_[row * ScreenCols + col].attr = attr;
  }

  // Writes text from (row, col) on one row, clipped at the right edge.
  void write(int row, int col, std::string_view text, std::uint8_t attr);
  void fill(int row, int col, int height, int width, Cell c);
  void clear(std::uint8_t attr) { cells_.fill(Cell{' ', attr}); }

  // The characters of a row segment (cp437), for tests and diagnostics.
  std::string text(int row, int col, int len) const;

  Cursor cursor;

  friend bool operator==(const Screen&, const Screen&) = default;

 private:
  std::array<Cell, ScreenRows * ScreenCols> cells_{};
};

}  // namespace pc
