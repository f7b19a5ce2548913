/*
 * Simulates a terminal as a lookup from byte strings to actions, then compares the grid it ends up
 * with to the frames it was meant to show. The constructor expands the entry's capabilities into
 * known_; play sends printable bytes to text and the rest through match to perform, and these
 * update the shared grid, caret, scroll region and current look. The comparisons read that state
 * back, taking the expected look from the renderer's own bytes through lookAfter. ReplayFrames
 * keeps one terminal for the whole series, so a row left wrong by one frame can still be wrong in
 * later ones.
 */
#include "support/entry_terminal.h"

#include "pc/cp437.h"

namespace test {

EntryTerminal::EntryTerminal(const pc::TerminalDescription& entry, bool lenient) : lenient_(lenient) {
  learnAll(entry);
  canHide_ = !entry.civis.empty();
  for (auto& row : glyph_) row.fill('?');
  // lookAfter never sets scrolledIn, so a cell nobody has written or cleared cannot pass for a
  // frame's cell.
  for (auto& row : look_) row.fill(Look{-2, -2, false, false, false, true});
}

// An empty capability teaches nothing. When two expand to the same bytes, emplace keeps the action
// learned first.
void EntryTerminal::learn(const std::string& capability, Act act, int p1, int p2) {
  if (capability.empty()) return;
  const std::string bytes = pc::ExpandCapability(capability, p1, p2);
  if (bytes.empty()) return;
  known_.emplace(bytes, Action{act, p1, p2});
  longest_ = std::max(longest_, bytes.size());
}

// Every instance of every capability the renderer could use, with all the
// parameters a 25-row screen can need.
void EntryTerminal::learnAll(const pc::TerminalDescription& e) {
  constexpr int Rows = pc::ScreenRows, Cols = pc::ScreenCols;
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Cols; ++c) learn(e.cup, Act::Cup, r, c);
  learn(e.home, Act::Home);
  if (e.builtIn) {
    // The program's own table also addresses the first column by row alone.
    for (int r = 1; r < Rows; ++r) learn("\x1b[" + std::to_string(r + 1) + "H", Act::Cup, r, 0);
    learn("\x1b[G", Act::Hpa, 0), learn("\x1b[r", Act::Csr, 0, Rows - 1);
  }
  for (int n = 0; n < Cols; ++n) {
    learn(e.hpa, Act::Hpa, n);
    // A move by 0 is left out, since ANSI terminals read a count of 0 as 1.
    if (n > 0) learn(e.cuf, Act::Cuf, n), learn(e.cub, Act::Cub, n);
  }
  // Regions have at least two rows; a strict terminal reports a one-row region as a problem.
  for (int t = 0; t < Rows; ++t)
    for (int b = t + 1; b < Rows; ++b) learn(e.csr, Act::Csr, t, b);
  for (int n = 1; n < Rows; ++n) {
    learn(e.il, Act::Il, n), learn(e.dl, Act::Dl, n);
    learn(e.indn, Act::Ind, n), learn(e.rin, Act::Ri, n);
  }
  learn(e.il1, Act::Il, 1), learn(e.dl1, Act::Dl, 1), learn(e.ind, Act::Ind, 1), learn(e.ri, Act::Ri, 1);
  learn(e.clear, Act::Clear), learn(e.el, Act::El);
  learn(e.sgr0, Act::Sgr0), learn(e.bold, Act::Bold), learn(e.rev, Act::Rev), learn(e.smul, Act::Smul);
  const int colours = std::min(e.colors, 16);
  for (int n = 0; n < colours; ++n) {
    learn(e.setaf, Act::Fg, n), learn(e.setab, Act::Bg, n);
    if (n < 8) learn(e.setf, Act::Fg, n), learn(e.setb, Act::Bg, n);
  }
  learn(e.civis, Act::Civis), learn(e.cnorm, Act::Cnorm), learn(e.bel, Act::Nothing);
}

// Keeps the first problem only. play stops there, and later calls do nothing.
void EntryTerminal::fail(const std::string& what) {
  if (problem_.empty()) problem_ = what;
}

// Tries the longest candidate first, because one sequence may be the beginning of another. len
// ends at 0 when nothing fits.
const EntryTerminal::Action* EntryTerminal::match(std::string_view bytes, std::size_t& len) const {
  for (len = std::min(longest_, bytes.size()); len > 0; --len) {
    const auto it = known_.find(std::string(bytes.substr(0, len)));
    if (it != known_.end()) return &it->second;
  }
  return nullptr;
}

// Nothing is carried over between calls, so a sequence must arrive whole in one call.
void EntryTerminal::play(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size() && problem_.empty()) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b >= 0x20 && b != 0x7F) {
      text(bytes, i);
      continue;
    }
    std::size_t len = 0;
    if (const Action* a = match(bytes.substr(i), len)) {
      perform(*a);
      i += len;
      continue;
    }
    if (lenient_) {
      skipUnknown(bytes, i);
      continue;
    }
    std::string shown;
    for (char c : bytes.substr(i, 12)) shown += c == '\x1b' ? std::string("\\E") : std::string(1, c);
    fail("a sequence the entry does not name: " + shown);
  }
}

// A control byte, or an escape sequence of the usual form, passed over.
void EntryTerminal::skipUnknown(std::string_view bytes, std::size_t& i) {
  // At least one byte is consumed in every case, which keeps play's loop moving. "\x1b[3;9r" is
  // skipped up to and including the r.
  if (bytes[i++] != '\x1b' || i >= bytes.size()) return;
  if (bytes[i++] != '[') return;
  while (i < bytes.size() && !(bytes[i] >= 0x40 && bytes[i] <= 0x7E)) ++i;
  ++i;
}

void EntryTerminal::text(std::string_view bytes, std::size_t& i) {
  const char32_t cp = pc::cp437_detail::DecodeUtf8(bytes, i);
  const auto ch = pc::UnicodeToCp437(cp);
  if (!ch) return fail("a character outside code page 437");
  // Decoding has already moved i past the character, so a lenient terminal can drop it and go on.
  // A glyph written in column 79 leaves col_ at 80, where the next one has no agreed place.
  const bool lost = row_ < 0 || col_ < 0 || col_ >= pc::ScreenCols;
  if (lost && lenient_) return;
  if (row_ < 0 || col_ < 0) return fail("text where the caret is unknown");
  if (col_ >= pc::ScreenCols) return fail("text where the caret waits to wrap");
  glyph_[row_][col_] = *ch;
  look_[row_][col_] = current_;
  ++col_;
}

void EntryTerminal::moveRows(int top, int bottom, int lines) {
  const Look scrolled{-2, -2, false, false, false, true};
  for (int k = 0; k < std::abs(lines); ++k) {
    if (lines > 0) {
      for (int r = top; r < bottom; ++r) glyph_[r] = glyph_[r + 1], look_[r] = look_[r + 1];
      glyph_[bottom].fill('?'), look_[bottom].fill(scrolled);
    } else {
      for (int r = bottom; r > top; --r) glyph_[r] = glyph_[r - 1], look_[r] = look_[r - 1];
      glyph_[top].fill('?'), look_[top].fill(scrolled);
    }
  }
}

void EntryTerminal::perform(const Action& a) {
  // False too while the row is unknown, as -1 lies above any region.
  const bool inRegion = row_ >= top_ && row_ <= bottom_;
  switch (a.act) {
    case Act::Cup: row_ = a.p1, col_ = a.p2; break;
    case Act::Home: row_ = col_ = 0; break;
    case Act::Hpa: col_ = row_ < 0 ? -1 : a.p1; break;
    // A relative move from a column that is unknown or waiting to wrap has no certain result, so
    // the column becomes unknown. Otherwise it stops at the edge: 78 plus 5 gives 79.
    case Act::Cuf:
      col_ = col_ < 0 || col_ >= pc::ScreenCols ? -1 : std::min(col_ + a.p1, pc::ScreenCols - 1);
      break;
    case Act::Cub: col_ = col_ < 0 || col_ >= pc::ScreenCols ? -1 : std::max(col_ - a.p1, 0); break;
    // Where the caret goes after these the entry does not say.
    case Act::Csr: top_ = a.p1, bottom_ = a.p2, row_ = col_ = -1; break;
    case Act::Il:
    case Act::Dl:
      if (!inRegion) return fail("lines inserted or deleted outside the scroll region");
      // Only rows from the caret down to the region's bottom move. The column is unknown
      // afterwards, so text needs a new cursor address first.
      moveRows(row_, bottom_, a.act == Act::Dl ? a.p1 : -a.p1);
      col_ = -1;
      break;
    case Act::Ind:
    case Act::Ri: {
      if (row_ < 0) return fail("scrolling from an unknown place");
      const bool up = a.act == Act::Ind;
      // The caret walks to the region's edge before anything scrolls. With the region's bottom at
      // 23 and the caret on 22, an Ind of 3 moves one row, then scrolls twice. A caret below the
      // region just stops at the last row.
      for (int k = 0; k < a.p1; ++k) {
        if (row_ == (up ? bottom_ : top_))
          moveRows(top_, bottom_, up ? 1 : -1);
        else
          row_ = std::clamp(row_ + (up ? 1 : -1), 0, pc::ScreenRows - 1);
      }
      if (col_ >= pc::ScreenCols) col_ = -1;
      break;
    }
    case Act::Clear:
      for (auto& row : glyph_) row.fill(' ');
      // Cleared cells take the look in force, so the renderer must set the right one before it
      // clears.
      for (auto& row : look_) row.fill(current_);
      row_ = col_ = 0;
      break;
    case Act::El:
      if (row_ < 0 || col_ < 0) return fail("a line cleared from an unknown place");
      for (int c = std::min(col_, pc::ScreenCols - 1); c < pc::ScreenCols; ++c)
        glyph_[row_][c] = ' ', look_[row_][c] = current_;
      break;
    // Looks add up until this resets them, colours included.
    case Act::Sgr0: current_ = Look{}; break;
    case Act::Bold: current_.bold = true; break;
    case Act::Rev: current_.reverse = true; break;
    case Act::Smul: current_.underline = true; break;
    case Act::Fg: current_.fg = a.p1; break;
    case Act::Bg: current_.bg = a.p1; break;
    case Act::Civis: cursorShown_ = false; break;
    case Act::Cnorm: cursorShown_ = true; break;
    case Act::Nothing: break;
  }
}

// Starts from the default look rather than current_, so the answer does not depend on what was
// played. Bytes that are unknown or do more than set a look give -3, which no cell holds.
EntryTerminal::Look EntryTerminal::lookAfter(std::string_view sgr) const {
  EntryTerminal::Look look;
  std::size_t len = 0;
  for (std::size_t i = 0; i < sgr.size(); i += len) {
    const Action* a = match(sgr.substr(i), len);
    if (!a) return Look{-3, -3};
    switch (a->act) {
      case Act::Sgr0: look = Look{}; break;
      case Act::Bold: look.bold = true; break;
      case Act::Rev: look.reverse = true; break;
      case Act::Smul: look.underline = true; break;
      case Act::Fg: look.fg = a->p1; break;
      case Act::Bg: look.bg = a->p1; break;
      default: return Look{-3, -3};
    }
  }
  return look;
}

std::string EntryTerminal::firstDifference(const pc::Screen& s, const pc::TerminalRenderer& r) const {
  for (int row = 0; row < pc::ScreenRows; ++row) {
    for (int col = 0; col < pc::ScreenCols; ++col) {
      const pc::Cell cell = s.cell(row, col);
      const std::uint8_t want = cell.ch == 0 ? ' ' : cell.ch;
      // The message names glyphs only; two equal numbers in it mean that the look differs.
      if (glyph_[row][col] != want || look_[row][col] != lookAfter(r.sgrFor(cell.attr)))
        return "row " + std::to_string(row) + " col " + std::to_string(col) + ": shows " +
               std::to_string(glyph_[row][col]) + ", frame has " + std::to_string(want);
    }
  }
  return {};
}

int EntryTerminal::wrongRows(const pc::Screen& s, const pc::TerminalRenderer& r) const {
  std::array<Look, 256> looks;
  // Works out each attribute's look once instead of parsing the bytes again for every cell.
  for (int a = 0; a < 256; ++a) looks[a] = lookAfter(r.sgrFor(static_cast<std::uint8_t>(a)));
  int wrong = 0;
  for (int row = 0; row < pc::ScreenRows; ++row) {
    bool same = true;
    for (int col = 0; col < pc::ScreenCols && same; ++col) {
      const pc::Cell cell = s.cell(row, col);
      same = glyph_[row][col] == (cell.ch == 0 ? ' ' : cell.ch) && look_[row][col] == looks[cell.attr];
    }
    wrong += same ? 0 : 1;
  }
  return wrong;
}

int EntryTerminal::rowsWithWrongGlyphs(const pc::Screen& s) const {
  int wrong = 0;
  for (int row = 0; row < pc::ScreenRows; ++row) {
    bool same = true;
    for (int col = 0; col < pc::ScreenCols && same; ++col) {
      const pc::Cell cell = s.cell(row, col);
      same = glyph_[row][col] == (cell.ch == 0 ? ' ' : cell.ch);
    }
    wrong += same ? 0 : 1;
  }
  return wrong;
}

// With n 3 and length 5 the letters are (21 + 6) % 26 = 1, then 4 and 7, giving "3 beh"; n 4 gives
// "4 ilo". The number is never cut, even if length is shorter.
std::string VariedLine(int n, std::size_t length) {
  std::string line = std::to_string(n) + " ";
  while (line.size() < length)
    line += static_cast<char>('a' + (n * 7 + static_cast<int>(line.size()) * 3) % 26);
  return line;
}

int Replay::worst() const {
  return wrongRows.empty() ? 0 : *std::max_element(wrongRows.begin(), wrongRows.end());
}

Replay ReplayFrames(const std::vector<pc::Screen>& frames, pc::TerminalRenderer& renderer,
                    const pc::TerminalDescription& entry, bool lenient) {
  Replay replay;
  EntryTerminal term(entry, lenient);
  // After moving rows the region is given back as the whole terminal.
  const std::string wholeRegion = pc::ExpandCapability(entry.csr, 0, pc::ScreenRows - 1);
  for (const pc::Screen& frame : frames) {
    const std::string bytes = renderer.frame(frame);
    // Searching for an empty string succeeds at once, so without the first test every frame would
    // count as scrolled.
    replay.scrolledFrames += !wholeRegion.empty() && bytes.find(wholeRegion) != std::string::npos ? 1 : 0;
    term.play(bytes);
    // After a problem the terminal stands still and later counts compare against a frozen screen,
    // so look at problem first.
    replay.wrongRows.push_back(lenient ? term.rowsWithWrongGlyphs(frame) : term.wrongRows(frame, renderer));
  }
  replay.problem = term.problem();
  return replay;
}

Replay ReplayAnsiWithoutLineInsertion(const std::vector<pc::Screen>& frames) {
  pc::TerminalDescription skipping = *pc::BuiltInDescription("xterm");
  // Emptied capabilities are never learned, so the lenient terminal skips such sequences and the
  // rows stay where they were.
  skipping.il.clear(), skipping.il1.clear(), skipping.dl.clear(), skipping.dl1.clear();
  pc::TerminalRenderer ansi(true);
  return ReplayFrames(frames, ansi, skipping, true);
}

// A cursor outside the screen counts as hidden, and a hidden cursor may stand anywhere.
bool EntryTerminal::cursorAsIn(const pc::Screen& s) const {
  const bool wanted = s.cursor.visible && pc::Screen::inside(s.cursor.row, s.cursor.col);
  if (canHide_ && cursorShown_ != wanted) return false;
  return !wanted || (row_ == s.cursor.row && col_ == s.cursor.col);
}

}  // namespace test
