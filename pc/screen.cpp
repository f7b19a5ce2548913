/*
 * Writes, fills and reads runs of cells through the bounds-checked set() and cell().
 */
#include "screen.h"

namespace pc {

void Screen::write(int row, int col, std::string_view text, std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size(); ++i)
    set(row, col + static_cast<int>(i), Cell{static_cast<std::uint8_t>(text[i]), attr});
}

void Screen::fill(int row, int col, int height, int width, Cell c) {
  for (int r = row; r < row + height; ++r)
    for (int k = col; k < col + width; ++k) set(r, k, c);
}

// Positions off the screen read as blanks, so a positive len gives exactly len characters.
std::string Screen::text(int row, int col, int len) const {
  std::string out;
  for (int k = col; k < col + len; ++k) out += static_cast<char>(cell(row, k).ch);
  return out;
}

}  // namespace pc
