// The bottom-row hint line: each '^' switches between the normal and the
// highlight colour, so "^F1^-Inhalt" shows F1 highlighted.
#include "tui/kit_state.h"

namespace tui {

void KIT_StatusLine(int row, std::string_view text, int attr, int hotattr) {
  const int screenRow = row <= 0 ? pc::ScreenRows : row;
  bool highlight = false;
  int col = 1;
  for (const char c : text) {
    if (c == '^') {
      highlight = !highlight;
      continue;
    }
    if (col > pc::ScreenCols) break;
    detail::SetCell(screenRow, col++, static_cast<std::uint8_t>(c), highlight ? hotattr : attr);
  }
  for (; col <= pc::ScreenCols; ++col) detail::SetCell(screenRow, col, ' ', attr);
}

}  // namespace tui
