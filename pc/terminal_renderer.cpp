#include "terminal_renderer.h"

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

}  // namespace

TerminalRenderer::TerminalRenderer(bool monochrome) {
  for (int a = 0; a < 256; ++a)
    sgr_[a] = monochrome ? MonochromeSgr(static_cast<std::uint8_t>(a)) : ColourSgr(static_cast<std::uint8_t>(a));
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

std::string TerminalRenderer::frame(const Screen& next) {
  std::string out;
  const bool full = !known_;
  if (full) {
    out += ClearAll;
    currentAttr_ = -1;
    caretRow_ = caretCol_ = -1;
  }
  for (int row = 0; row < ScreenRows; ++row) {
    for (int col = 0; col < ScreenCols; ++col) {
      const Cell c = next.cell(row, col);
      if (!full && shown_.cell(row, col) == c) continue;
      moveTo(out, row, col, next);
      if (currentAttr_ < 0 || sgr_[c.attr] != sgr_[currentAttr_]) out += sgr_[c.attr];
      currentAttr_ = c.attr;
      out += Glyphs()[c.ch];
      caretCol_ = col + 1 < ScreenCols ? col + 1 : -1;
      if (caretCol_ < 0) caretRow_ = -1;
    }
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
  if (t == "dumb" || t.starts_with("vt52") || t.starts_with("vt1") || t.starts_with("vt2") || t.starts_with("vt3"))
    return true;
  return t.ends_with("-mono") || t.ends_with("-m");
}

}  // namespace pc
