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
struct MonochromeLook {
  bool reverse = false, bold = false, underline = false;
};

MonochromeLook MonochromeFor(std::uint8_t attr) {
  const int fg = attr & 0x0F, bg = attr >> 4;
  const bool lightBg = bg == 7 || bg >= 9;
  const bool darkFg = fg <= 6 || fg == 8;
  MonochromeLook look;
  if (lightBg && darkFg) {
    look.reverse = true;
    look.bold = bg >= 9;
    look.underline = fg >= 1 && fg <= 6;
  } else {
    look.bold = fg >= 9;
  }
  return look;
}

std::string MonochromeSgr(std::uint8_t attr) {
  const MonochromeLook look = MonochromeFor(attr);
  std::string sgr = "\x1b[0";
  if (look.reverse) sgr += ";7";
  if (look.bold) sgr += ";1";
  if (look.underline) sgr += ";4";
  return sgr + "m";
}

// The same looks spelt as the terminal's entry spells them.
std::string EntryMonochromeSgr(const TerminalDescription& t, std::uint8_t attr) {
  const MonochromeLook look = MonochromeFor(attr);
  std::string sgr = ExpandCapability(t.sgr0);
  if (look.reverse) sgr += ExpandCapability(t.rev);
  if (look.bold) sgr += ExpandCapability(t.bold);
  if (look.underline) sgr += ExpandCapability(t.smul);
  return sgr;
}

// Colours as the entry sets them. With 16 or more the bright ones are
// colours of their own; with 8, bright text is bold and the background
// loses its brightness. setf/setb count colours the PC's way.
std::string EntryColourSgr(const TerminalDescription& t, std::uint8_t attr) {
  const int fg = attr & 0x0F, bg = attr >> 4;
  const bool ansi = !t.setaf.empty() && !t.setab.empty();
  const std::string& setFg = ansi ? t.setaf : t.setf;
  const std::string& setBg = ansi ? t.setab : t.setb;
  const auto colour = [ansi](int pc) { return (ansi ? AnsiColour(pc & 7) : pc & 7) + (pc & 8); };
  if (t.colors >= 16) return ExpandCapability(setFg, colour(fg)) + ExpandCapability(setBg, colour(bg));
  std::string sgr = ExpandCapability(t.sgr0);
  if (fg & 8) sgr += ExpandCapability(t.bold);
  return sgr + ExpandCapability(setFg, colour(fg & 7)) + ExpandCapability(setBg, colour(bg & 7));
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

TerminalRenderer::TerminalRenderer(bool monochrome)
    : TerminalRenderer(*BuiltInDescription("xterm"), monochrome) {}

TerminalRenderer::TerminalRenderer(const TerminalDescription& description, bool monochrome)
    : terminal_(description), canScroll_(description.canScrollRegion()) {
  clearAll_ = terminal_.builtIn ? std::string(ClearAll)
                                : ExpandCapability(terminal_.sgr0) + ExpandCapability(terminal_.clear);
  showCursor_ = ExpandCapability(terminal_.cnorm);
  hideCursor_ = ExpandCapability(terminal_.civis);
  buildLooks(monochrome || !terminal_.hasColours());
}

void TerminalRenderer::buildLooks(bool monochrome) {
  for (int a = 0; a < 256; ++a) {
    const auto attr = static_cast<std::uint8_t>(a);
    if (terminal_.builtIn)
      sgr_[a] = monochrome ? MonochromeSgr(attr) : ColourSgr(attr);
    else
      sgr_[a] = monochrome ? EntryMonochromeSgr(terminal_, attr) : EntryColourSgr(terminal_, attr);
  }
}

// The program's own table keeps its short forms; an entry's cursor
// addressing is expanded once for each cell it is used for.
const std::string& TerminalRenderer::cursorPosition(int row, int col) {
  std::string& cached = cup_[static_cast<std::size_t>(row) * ScreenCols + static_cast<std::size_t>(col)];
  if (cached.empty()) {
    if (terminal_.builtIn)
      cached = CursorPosition(row, col);
    else if (row == 0 && col == 0 && !terminal_.home.empty())
      cached = ExpandCapability(terminal_.home);
    else
      cached = ExpandCapability(terminal_.cup, row, col);
  }
  return cached;
}

// The shortest way along the row the terminal knows: to a column, a step
// forward or back from the caret, or the full address.
std::string TerminalRenderer::columnMove(int col, int row) {
  if (terminal_.builtIn) return ColumnMove(col);
  std::string best = cursorPosition(row, col);
  const auto consider = [&best](std::string move) {
    if (!move.empty() && move.size() < best.size()) best = std::move(move);
  };
  consider(ExpandCapability(terminal_.hpa, col));
  if (col > caretCol_) consider(ExpandCapability(terminal_.cuf, col - caretCol_));
  if (col < caretCol_) consider(ExpandCapability(terminal_.cub, caretCol_ - col));
  return best;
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
    const std::string move = columnMove(col, row);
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
    out += cursorPosition(row, col);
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

// Moves the rows in the terminal with a scroll region, by deleted or
// inserted lines where the terminal has them and else by scrolling at the
// region's edge, and brings the remembered picture along. The rows that
// came in blank are marked for rewriting, as terminals fill them with
// differing colours.
void TerminalRenderer::applyScroll(std::string& out, const Scroll& scroll) {
  const int lines = std::abs(scroll.shift);
  const bool up = scroll.shift > 0;
  const auto repeat = [&out, lines](const std::string& one, const std::string& many) {
    if (!many.empty() && (lines > 1 || one.empty())) {
      out += ExpandCapability(many, lines);
    } else {
      const std::string step = ExpandCapability(one);
      for (int k = 0; k < lines; ++k) out += step;
    }
  };
  out += ExpandCapability(terminal_.csr, scroll.top, scroll.bottom);
  const TerminalDescription& t = terminal_;
  if ((!t.dl.empty() || !t.dl1.empty()) && (!t.il.empty() || !t.il1.empty())) {
    out += cursorPosition(scroll.top, 0);
    up ? repeat(t.dl1, t.dl) : repeat(t.il1, t.il);
  } else {
    out += cursorPosition(up ? scroll.bottom : scroll.top, 0);
    up ? repeat(t.ind, t.indn) : repeat(t.ri, t.rin);
  }
  // The region back to the whole terminal; where the caret goes is unknown.
  out += t.builtIn ? std::string("\x1b[r") : ExpandCapability(t.csr, 0, terminalRows_ - 1);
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
    out += clearAll_;
    currentAttr_ = -1;
    caretRow_ = caretCol_ = -1;
    rowUnknown_.fill(false);
  }
  const Scroll scroll = full || !canScroll_ ? Scroll{} : findScroll(next);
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
    if (!wasVisible) out += showCursor_;
  } else {
    if (wasVisible || full) out += hideCursor_;
    if (Screen::inside(want.readRow, want.readCol)) moveTo(out, want.readRow, want.readCol, next);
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

bool WantsMonochrome(const char* noColor, const TerminalDescription& terminal) {
  return (noColor && *noColor) || !terminal.hasColours();
}

}  // namespace pc
