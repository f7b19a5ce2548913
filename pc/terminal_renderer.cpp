#include "terminal_renderer.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "cp437.h"

namespace pc {
namespace {

// The PC numbers its colours blue = 1, red = 4; ANSI the other way round.
constexpr int AnsiColour(int pc) { return (pc & 2) | ((pc & 1) << 2) | ((pc & 4) >> 2); }

std::string ColourSgr(std::uint8_t attr) {
  const int fg = attr & 0x0F, bg = attr >> 4;
  // Background bit 3 is a bright background, never blinking.
  const int fgCode = (fg & 8 ? 90 : 30) + AnsiColour(fg & 7);
  const int bgCode = (bg & 8 ? 100 : 40) + AnsiColour(bg & 7);
  return "\x1b[" + std::to_string(fgCode) + ";" + std::to_string(bgCode) + "m";
}

// Without colours: a light background behind dark text is reverse video,
// bright text is bold, the rest plain. Two additions keep apart what would
// otherwise look alike: a bright background (highlight bands on a grey
// dialog) adds bold, coloured text on a light background (hot keys, status
// line highlights) adds underline.
std::string MonochromeSgr(std::uint8_t attr) {
  const int fg = attr & 0x0F, bg = attr >> 4;
  const bool lightBg = bg == 7 || bg >= 9;
  const bool darkFg = fg <= 6 || fg == 8;
  std::string sgr = "\x1b[0";
  if (lightBg && darkFg) {
    sgr += ";7";
    if (bg >= 9) sgr += ";1";
    if (fg >= 1 && fg <= 6) sgr += ";4";
  } else if (fg >= 9) {
    sgr += ";1";
  }
  return sgr + "m";
}

// Every byte as the UTF-8 of its glyph, so no cell ever reaches the
// terminal as a control character.
const std::array<std::string, 256>& Glyphs() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> t;
    for (int b = 0; b < 256; ++b) AppendUtf8(t[b], Cp437Glyphs[b]);
    t[0] = " ";
    return t;
  }();
  return table;
}

std::string CursorPosition(int row, int col) {
  if (row == 0 && col == 0) return "\x1b[H";
  if (col == 0) return "\x1b[" + std::to_string(row + 1) + "H";
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

std::string ColumnMove(int col) { return col == 0 ? "\x1b[G" : "\x1b[" + std::to_string(col + 1) + "G"; }

constexpr std::string_view ShowCursor = "\x1b[?25h";
constexpr std::string_view HideCursor = "\x1b[?25l";
// A clear start: plain colours, everything blank.
constexpr std::string_view ClearAll = "\x1b[0m\x1b[2J";
// Rewriting unchanged cells beats a column move only over a short gap.
constexpr int MaxGapRewrite = 6;
// A row counts as moved when at most this many of its cells differ from the
// row it came from (a scroll bar's thumb, a position indicator).
constexpr int MovedRowTolerance = 4;
// Scrolling pays only when it saves rewriting a few rows.
constexpr int MinRowsSaved = 2;

// How many cells of two rows differ, counted up to one past `enough`.
int DifferentCells(const Screen& a, int rowA, const Screen& b, int rowB, int enough = MovedRowTolerance) {
  int differ = 0;
  for (int col = 0; col < ScreenCols && differ <= enough; ++col)
    differ += a.cell(rowA, col) == b.cell(rowB, col) ? 0 : 1;
  return differ;
}

}  // namespace

TerminalRenderer::TerminalRenderer(bool monochrome) {
  for (int a = 0; a < 256; ++a)
    sgr_[a] =
        monochrome ? MonochromeSgr(static_cast<std::uint8_t>(a)) : ColourSgr(static_cast<std::uint8_t>(a));
}

void TerminalRenderer::invalidate() {
  known_ = false;
  caretRow_ = caretCol_ = -1;
  currentAttr_ = -1;
}

// Brings the caret to (row, col): nothing when it is there, a column move or
// a rewrite of the few cells in between on the same row, else a full move.
void TerminalRenderer::moveTo(std::string& out, int row, int col, const Screen& next) {
  if (caretRow_ == row && caretCol_ == col) return;
  if (caretRow_ == row && caretCol_ >= 0) {
    const std::string move = ColumnMove(col);
    if (caretCol_ < col && col - caretCol_ <= MaxGapRewrite && currentAttr_ >= 0) {
      std::string gap;
      bool sameLook = true;
      for (int k = caretCol_; k < col && sameLook; ++k) {
        const Cell c = next.cell(row, k);
        sameLook = sgr_[c.attr] == sgr_[currentAttr_];
        gap += Glyphs()[c.ch];
      }
      if (sameLook && gap.size() <= move.size()) {
        out += gap;
        caretCol_ = col;
        return;
      }
    }
    out += move;
  } else {
    out += CursorPosition(row, col);
  }
  caretRow_ = row;
  caretCol_ = col;
}

void TerminalRenderer::writeCells(std::string& out, const Screen& next, bool full) {
  for (int row = 0; row < ScreenRows; ++row) {
    const bool rewrite = full || rowUnknown_[row];
    for (int col = 0; col < ScreenCols; ++col) {
      const Cell c = next.cell(row, col);
      if (!rewrite && shown_.cell(row, col) == c) continue;
      moveTo(out, row, col, next);
      if (currentAttr_ < 0 || sgr_[c.attr] != sgr_[currentAttr_]) out += sgr_[c.attr];
      currentAttr_ = c.attr;
      out += Glyphs()[c.ch];
      caretCol_ = col + 1 < ScreenCols ? col + 1 : -1;
      if (caretCol_ < 0) caretRow_ = -1;
    }
  }
  rowUnknown_.fill(false);
}

// The longest band of rows that the terminal could move into place itself:
// each row of `next` in it (nearly) equals the row `shift` lines below
// (shift > 0) or above in what the terminal shows, and most of them differ
// from what stands there now.
TerminalRenderer::Scroll TerminalRenderer::findScroll(const Screen& next) const {
  std::array<bool, ScreenRows> changed{};
  int changedRows = 0;
  for (int row = 0; row < ScreenRows; ++row) {
    changed[row] = DifferentCells(next, row, shown_, row) > MovedRowTolerance;
    changedRows += changed[row] ? 1 : 0;
  }
  Scroll best;
  if (changedRows < MinRowsSaved) return best;
  int bestSaved = MinRowsSaved - 1;
  for (int distance = 1; distance < ScreenRows - 1; ++distance) {
    for (const int shift : {distance, -distance}) {
      int first = -1, saved = 0;  // the band so far, -1 outside one
      for (int row = 0; row < ScreenRows; ++row) {
        const int from = row + shift;
        if (from < 0 || from >= ScreenRows || DifferentCells(next, row, shown_, from) > MovedRowTolerance) {
          first = -1;
          saved = 0;
          continue;
        }
        if (first < 0) first = row;
        saved += changed[row] ? 1 : 0;
        if (saved > bestSaved) {
          bestSaved = saved;
          best = shift > 0 ? Scroll{first, row + shift, shift} : Scroll{first + shift, row, shift};
        }
      }
    }
  }
  return best;
}

// Moves the rows in the terminal with a scroll region and deleted or
// inserted lines, which every terminal since the VT102 knows, and brings
// the remembered picture along. The rows that came in blank are marked for
// rewriting, as terminals fill them with differing colours.
void TerminalRenderer::applyScroll(std::string& out, const Scroll& scroll) {
  const int lines = std::abs(scroll.shift);
  out += "\x1b[" + std::to_string(scroll.top + 1) + ";" + std::to_string(scroll.bottom + 1) + "r";
  out += CursorPosition(scroll.top, 0);
  out += "\x1b[" + (lines == 1 ? std::string() : std::to_string(lines)) + (scroll.shift > 0 ? "M" : "L");
  out += "\x1b[r";  // the region back to the whole screen; the caret goes home
  caretRow_ = caretCol_ = -1;

  Screen moved = shown_;
  for (int row = scroll.top; row <= scroll.bottom; ++row) {
    const int from = row + scroll.shift;
    if (from >= scroll.top && from <= scroll.bottom) {
      for (int col = 0; col < ScreenCols; ++col) moved.set(row, col, shown_.cell(from, col));
    } else {
      rowUnknown_[row] = true;
    }
  }
  shown_ = moved;
}

std::string TerminalRenderer::frame(const Screen& next) {
  std::string out;
  const bool full = !known_;
  if (full) {
    out += ClearAll;
    currentAttr_ = -1;
    caretRow_ = caretCol_ = -1;
    rowUnknown_.fill(false);
  }
  const Scroll scroll = full ? Scroll{} : findScroll(next);
  if (scroll.shift != 0) {
    // Both ways are tried; the shorter one is sent.
    const Screen shown = shown_;
    const int caretRow = caretRow_, caretCol = caretCol_, attr = currentAttr_;
    std::string plain;
    writeCells(plain, next, false);
    const int plainCaretRow = caretRow_, plainCaretCol = caretCol_, plainAttr = currentAttr_;
    shown_ = shown;
    caretRow_ = caretRow, caretCol_ = caretCol, currentAttr_ = attr;
    applyScroll(out, scroll);
    writeCells(out, next, false);
    if (plain.size() <= out.size()) {
      out = std::move(plain);
      caretRow_ = plainCaretRow, caretCol_ = plainCaretCol, currentAttr_ = plainAttr;
    }
  } else {
    writeCells(out, next, full);
  }

  const Cursor& want = next.cursor;
  const bool visible = want.visible && Screen::inside(want.row, want.col);
  const Cursor& had = shown_.cursor;
  const bool wasVisible = known_ && had.visible && Screen::inside(had.row, had.col);
  if (visible) {
    moveTo(out, want.row, want.col, next);
    if (!wasVisible) out += ShowCursor;
  } else if (wasVisible || full) {
    out += HideCursor;
  }

  shown_ = next;
  known_ = true;
  return out;
}

bool WantsMonochrome(const char* noColor, const char* term) {
  if (noColor && *noColor) return true;
  if (!term || !*term) return true;
  const std::string_view t(term);
  if (t == "dumb" || t.starts_with("vt52") || t.starts_with("vt1") || t.starts_with("vt2") ||
      t.starts_with("vt3"))
    return true;
  return t.ends_with("-mono") || t.ends_with("-m");
}

}  // namespace pc
