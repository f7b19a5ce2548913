#pragma once
// A terminal that understands exactly what its terminfo entry describes and
// nothing else: every sequence the renderer sends must be one the entry
// names (cursor addressing, column moves, scroll region, inserted and
// deleted lines, scrolling at the region's edge, clears, looks, cursor
// visibility); anything else, text where the caret is unknown or waits to
// wrap, and control bytes the entry does not name are recorded as problems.
// Lines that scroll in are filled with a glyph and a look no frame has, so a
// renderer that relies on what a terminal fills them with fails.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pc/screen.h"
#include "pc/terminal_description.h"
#include "pc/terminal_renderer.h"

namespace test {

class EntryTerminal {
 public:
  struct Look {
    int fg = -1, bg = -1;
    bool bold = false, reverse = false, underline = false, scrolledIn = false;
    bool operator==(const Look&) const = default;
  };

  // A lenient terminal skips what it does not know, as a real one would,
  // instead of recording it as a problem.
  explicit EntryTerminal(const pc::TerminalDescription& entry, bool lenient = false);

  void play(std::string_view bytes);

  // The first thing the terminal could not follow; empty when none.
  const std::string& problem() const { return problem_; }

  // The look a fresh terminal takes from these bytes.
  Look lookAfter(std::string_view sgr) const;

  // How many rows differ from the frame in a glyph or a look (the look the
  // renderer gives the cell's attribute).
  int wrongRows(const pc::Screen& s, const pc::TerminalRenderer& r) const;
  // The same for the glyphs alone.
  int rowsWithWrongGlyphs(const pc::Screen& s) const;
  // The first differing cell, for failure messages; empty when none.
  std::string firstDifference(const pc::Screen& s, const pc::TerminalRenderer& r) const;
  // Whether the caret stands where the frame's cursor is (and, where the
  // entry can hide it, is shown exactly when the frame wants it).
  bool cursorAsIn(const pc::Screen& s) const;

 private:
  enum class Act {
    Cup,
    Home,
    Hpa,
    Cuf,
    Cub,
    Csr,
    Il,
    Dl,
    Ind,
    Ri,
    Clear,
    El,
    Sgr0,
    Bold,
    Rev,
    Smul,
    Fg,
    Bg,
    Civis,
    Cnorm,
    Nothing
  };
  struct Action {
    Act act;
    int p1 = 0, p2 = 0;
  };

  // The capability at the start of `bytes` (the longest one that fits), its
  // length in `len`; null when none fits.
  const Action* match(std::string_view bytes, std::size_t& len) const;
  void learn(const std::string& capability, Act act, int p1 = 0, int p2 = 0);
  void learnAll(const pc::TerminalDescription& entry);
  void perform(const Action& a);
  void moveRows(int top, int bottom, int lines);  // lines > 0: up
  void text(std::string_view bytes, std::size_t& i);
  void fail(const std::string& what);
  void skipUnknown(std::string_view bytes, std::size_t& i);

  std::map<std::string, Action> known_;
  std::size_t longest_ = 0;
  bool canHide_ = false;
  std::array<std::array<std::uint8_t, pc::ScreenCols>, pc::ScreenRows> glyph_{};
  std::array<std::array<Look, pc::ScreenCols>, pc::ScreenRows> look_{};
  Look current_;
  int row_ = -1, col_ = -1;  // -1: unknown; col_ == ScreenCols: waiting to wrap
  int top_ = 0, bottom_ = pc::ScreenRows - 1;
  bool cursorShown_ = true;
  bool lenient_ = false;
  std::string problem_;
};

// Text line n of a test text: its neighbours differ from it in nearly every
// cell, as lines of real text do, so that scrolling pays.
std::string VariedLine(int n, std::size_t length = 30);

// Frames as the program presented them, rendered for `entry` by `renderer`
// and played on the entry's terminal: the rows shown wrong after each frame
// (glyphs and looks; glyphs alone on a lenient terminal), and the first
// problem of a strict one.
struct Replay {
  std::vector<int> wrongRows;
  std::string problem;
  int scrolledFrames = 0;  // frames that moved rows in a scroll region
  int worst() const;
};
// What the renderer sent before it read the terminal's entry (its own ANSI
// table, lines inserted and deleted), played on an ANSI terminal that skips
// inserting and deleting lines as a VT100 does: the rows then shown wrong.
Replay ReplayAnsiWithoutLineInsertion(const std::vector<pc::Screen>& frames);

Replay ReplayFrames(const std::vector<pc::Screen>& frames, pc::TerminalRenderer& renderer,
                    const pc::TerminalDescription& entry, bool lenient = false);

}  // namespace test
