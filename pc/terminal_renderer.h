#pragma once
// Turns frames of the PC screen into the bytes a terminal needs to show them.
// It remembers what the terminal shows (cells, caret, colours, cursor) and
// sends only the difference; it does no I/O itself.
#include <array>
#include <cstdint>
#include <string>

#include "screen.h"

namespace pc {

class TerminalRenderer {
 public:
  explicit TerminalRenderer(bool monochrome = false);

  // The bytes that change the terminal from the last frame to `next`.
  // Empty when nothing changed.
  std::string frame(const Screen& next);

  // The terminal's contents are unknown (first frame, after a child ran,
  // after a resize): the next frame clears and repaints everything.
  void invalidate();

  // The select-graphic-rendition sequence for an attribute byte.
  const std::string& sgrFor(std::uint8_t attr) const { return sgr_[attr]; }

 private:
  // Rows of the screen moved up (shift > 0) or down by whole lines inside
  // rows top to bottom.
  struct Scroll {
    int top = 0, bottom = -1, shift = 0;
  };

  void moveTo(std::string& out, int row, int col, const Screen& next);
  void writeCells(std::string& out, const Screen& next, bool full);
  Scroll findScroll(const Screen& next) const;
  void applyScroll(std::string& out, const Scroll& scroll);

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

}  // namespace pc
