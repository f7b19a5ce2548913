#pragma once
// Turns frames of the PC screen into the bytes a terminal needs to show them.
// It remembers what the terminal shows (cells, caret, colours, cursor) and
// sends only the difference; it does no I/O itself.
#include <array>
#include <cstdint>
#include <string>

#include "screen.h"
#include "terminal_description.h"

namespace pc {

class TerminalRenderer {
 public:
  // For an ANSI terminal as the program's own table describes it.
  explicit TerminalRenderer(bool monochrome = false);
  // For the terminal `description` describes, with nothing it lacks.
  TerminalRenderer(const TerminalDescription& description, bool monochrome);

  // The bytes that change the terminal from the last frame to `next`.
  // Empty when nothing changed.
  std::string frame(const Screen& next);

  // The terminal's contents are unknown (first frame, after a child ran,
  // after a resize): the next frame clears and repaints everything.
  void invalidate();

  // The terminal has this many rows (at least the screen's): a scroll
  // region is given back as the whole of them.
  void setTerminalRows(int rows) { terminalRows_ = rows < ScreenRows ? ScreenRows : rows; }

  // The sequence that gives the terminal the look of an attribute byte.
  const std::string& sgrFor(std::uint8_t attr) const { return sgr_[attr]; }

 private:
  // Rows of the screen moved up (shift > 0) or down by whole lines inside
  // rows top to bottom.
  struct Scroll {
    int top = 0, bottom = -1, shift = 0;
  };

  void moveTo(std::string& out, int row, int col, const Screen& next);
  const std::string& cursorPosition(int row, int col);
  std::string columnMove(int col, int row);
  void buildLooks(bool monochrome);
  void writeCells(std::string& out, const Screen& next, bool full);
  Scroll findScroll(const Screen& next) const;
  void applyScroll(std::string& out, const Scroll& scroll);

  TerminalDescription terminal_;
  bool canScroll_ = false;
  std::string clearAll_, showCursor_, hideCursor_;
  std::array<std::string, ScreenRows * ScreenCols> cup_;  // expanded as needed
  int terminalRows_ = ScreenRows;
  std::array<std::string, 256> sgr_;
  bool known_ = false;
  Screen shown_;
  // Rows whose cells the terminal filled in its own way (after it scrolled):
  // every cell of them is written again.
  std::array<bool, ScreenRows> rowUnknown_{};
  // Where the terminal's caret is; -1 when unknown (after the last column the
  // caret waits to wrap, which terminals treat differently).
  int caretRow_ = -1, caretCol_ = -1;
  int currentAttr_ = -1;  // attribute of the last SGR sent, -1 unknown
};

// Whether to draw without colours: NO_COLOR set to anything, or a terminal
// type known to have none.
bool WantsMonochrome(const char* noColor, const char* term);
// The same for a terminal whose description is known: it has colours or not.
bool WantsMonochrome(const char* noColor, const TerminalDescription& terminal);

}  // namespace pc
