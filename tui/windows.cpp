// Windows: a frame with title and shadow over a saved part of the screen.
// Windows and panels share one stack, so closing always restores the screen
// in the reverse order of opening.
#include <algorithm>

#include "tui/kit_state.h"

namespace tui {

using namespace detail;

namespace {

constexpr int WindowShadow = 2;

void DrawWindow(const Window& w) {
  const DialogColors& colors = Kit().dialog;
  for (int r = w.row; r < w.row + w.height; ++r)
    for (int c = w.col; c < w.col + w.width; ++c) SetCell(r, c, ' ', w.attr);
  const int titleLen = static_cast<int>(w.title.size());
  const int titleCol = w.col + std::max(0, (w.width - titleLen) / 2);
  if (w.frame == 0) {
    // The borderless style: the top row is a title bar across the window.
    for (int c = w.col; c < w.col + w.width; ++c) SetCell(w.row, c, ' ', colors.title);
  } else {
    DrawFrame(w.row, w.col, w.height, w.width, w.frame, w.frameAttr);
  }
  WriteText(w.row, titleCol, w.title.substr(0, static_cast<std::size_t>(std::max(0, w.width))), colors.title);
  DrawShadow(w.row, w.col, w.height, w.width, w.shadow);
}

// The inside that KIT_SetColor recolours: without frame lines everything but
// the title bar.
Rect Inside(const Window& w) {
  if (w.frame == 0) return Rect{w.row + 1, w.col, w.height - 1, w.width};
  return Rect{w.row + 1, w.col + 1, w.height - 2, w.width - 2};
}

// Text inside a window is cut at its edges, so nothing is left behind on
// the screen below when the window closes.
void WindowText(int row, int col, std::string_view text) {
  const Window* w = TopWindow();
  if (!w) {
    WriteText(row, col, text, Kit().dialog.text);
    return;
  }
  if (row < 0 || row >= w->height) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = col + static_cast<int>(i);
    if (c < 0 || c >= w->width) continue;
    SetCell(w->row + row, w->col + c, static_cast<std::uint8_t>(text[i]), w->attr);
  }
}

}  // namespace

namespace detail {

Window* TopWindow() {
  KitState& kit = Kit();
  return kit.windows.empty() ? nullptr : &kit.windows.back();
}

Rect CoverRect(int row, int col, int height, int width, int shadow) {
  const int extra = ShadowWidth(shadow);
  return Rect{row, col, height + (extra > 0 ? 1 : 0), width + extra};
}

void PushWindow(Window window) {
  window.savedRect = CoverRect(window.row, window.col, window.height, window.width, window.shadow);
  window.saved = SaveRect(window.savedRect);
  const pc::Cursor& cursor = Kit().screen.cursor;
  window.readRowBefore = cursor.readRow;
  window.readColBefore = cursor.readCol;
  Kit().windows.push_back(std::move(window));
}

void CloseTop() {
  KitState& kit = Kit();
  if (kit.windows.empty()) return;
  const Window& w = kit.windows.back();
  RestoreRect(w.savedRect, w.saved);
  // What was read before the window opened is read again.
  kit.screen.cursor.readRow = w.readRowBefore;
  kit.screen.cursor.readCol = w.readColBefore;
  kit.windows.pop_back();
}

void MoveTopWindow(int row, int col) {
  KitState& kit = Kit();
  Window* w = TopWindow();
  if (!w) return;
  // Keep the whole window on the screen, above the status line.
  row = std::clamp(row, 1, std::max(1, pc::ScreenRows - w->height));
  col = std::clamp(col, 1, std::max(1, pc::ScreenCols - w->width + 1));
  if (row == w->row && col == w->col) return;
  const Rect own{w->row, w->col, w->height, w->width};
  const std::vector<pc::Cell> content = SaveRect(own);
  RestoreRect(w->savedRect, w->saved);
  const int dr = row - w->row;
  const int dc = col - w->col;
  w->row = row;
  w->col = col;
  w->savedRect = CoverRect(row, col, w->height, w->width, w->shadow);
  w->saved = SaveRect(w->savedRect);
  RestoreRect(Rect{row, col, w->height, w->width}, content);
  DrawShadow(row, col, w->height, w->width, w->shadow);
  const int depth = static_cast<int>(kit.windows.size());
  for (Record& record : kit.records) {
    if (record.owner != depth) continue;
    record.rect.row += dr;
    record.rect.col += dc;
  }
  if (kit.screen.cursor.visible) {
    kit.screen.cursor.row += dr;
    kit.screen.cursor.col += dc;
  }
  if (w->rowOut) *w->rowOut = row;
  if (w->colOut) *w->colOut = col;
}

bool FollowDrag(const pc::MouseEvent& press) {
  Window* w = TopWindow();
  if (!w) return false;
  const int startRow = w->row;
  const int startCol = w->col;
  std::vector<pc::Event> keys;
  for (;;) {
    const pc::Event e = WaitEvent();
    if (!e.isMouse()) {
      keys.push_back(e);
      continue;
    }
    if (e.mouse.action == pc::MouseAction::Drag) {
      MoveTopWindow(startRow + e.mouse.row - press.row, startCol + e.mouse.col - press.col);
      continue;
    }
    if (e.mouse.action == pc::MouseAction::Release) {
      MoveTopWindow(startRow + e.mouse.row - press.row, startCol + e.mouse.col - press.col);
      break;
    }
    // A second press without a release: the drag is over, the press counts.
    keys.push_back(e);
    break;
  }
  GiveBack(keys);
  w = TopWindow();
  return w->row != startRow || w->col != startCol;
}

bool OnCloseBox(const Window& window, int row, int col) {
  return window.panel && window.handles && row == window.row && col >= window.col + 2 &&
         col <= window.col + 4;
}

bool OnDragLine(const Window& window, int row, int col) {
  if (row != window.row || col < window.col || col >= window.col + window.width) return false;
  // A panel's whole top line serves as its handle, its middle included:
  // easier to catch than a few cells.
  if (window.panel) return window.handles && !OnCloseBox(window, row, col);
  return true;
}

}  // namespace detail

void KIT_WinOpen(int& row, int& col, int height, int width, std::string_view title, int frame) {
  if (row == 0) row = std::max(1, (pc::ScreenRows - height) / 2);
  if (col == 0) col = std::max(1, (pc::ScreenCols - width) / 2 + 1);
  const DialogColors& colors = Kit().dialog;
  Window w;
  w.row = row;
  w.col = col;
  w.height = height;
  w.width = width;
  w.frame = frame;
  w.shadow = WindowShadow;
  w.attr = colors.text;
  w.frameAttr = colors.frame;
  w.title = std::string(title);
  w.rowOut = &row;
  w.colOut = &col;
  PushWindow(std::move(w));
  DrawWindow(*TopWindow());
}

void KIT_SetColor(int attr) {
  Window* w = TopWindow();
  if (!w) return;
  w->attr = attr;
  const Rect inside = Inside(*w);
  KIT_FillAttr(inside.row, inside.col, inside.height, inside.width, attr);
}

void KIT_Text(int row, int col, std::string_view text) { WindowText(row, col, text); }

void KIT_TextCenter(int row, std::string_view text) {
  const Window* w = TopWindow();
  const int width = w ? w->width : pc::ScreenCols;
  WindowText(row, std::max(0, (width - static_cast<int>(text.size())) / 2), text);
}

void KIT_WinClose() { CloseTop(); }

void KIT_WinPutText(int row, int col, std::string_view text) {
  KIT_PutText(KIT_WinRow() + row, KIT_WinCol() + col, text);
}

int KIT_WinRow() {
  const Window* w = TopWindow();
  return w ? w->row : 0;
}

int KIT_WinCol() {
  const Window* w = TopWindow();
  return w ? w->col : 0;
}

int KIT_WindowDepth() { return static_cast<int>(Kit().windows.size()); }

void KIT_CloseWindowsTo(int depth) {
  KitState& kit = Kit();
  while (static_cast<int>(kit.windows.size()) > std::max(0, depth)) {
    // Records of an abandoned viewer go with its window.
    const int closing = static_cast<int>(kit.windows.size());
    std::erase_if(kit.records, [closing](const Record& r) { return r.owner >= closing; });
    CloseTop();
  }
}

}  // namespace tui
