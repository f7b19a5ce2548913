#include "pc/terminal_renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>

#include "pc/cp437.h"

namespace {

using pc::Cell;
using pc::Screen;
using pc::TerminalRenderer;

// Just enough of a terminal to replay what the renderer sends: cursor
// positioning, column moves, SGR, clear, cursor visibility, a scroll region
// with lines deleted and inserted in it, and UTF-8 text. It fails on
// anything else, and on text written where the caret waits to wrap, which
// terminals handle differently. Lines that scroll in are filled with a
// glyph and look no frame has, so a renderer that relies on them fails.
class MiniTerminal {
 public:
  explicit MiniTerminal(const TerminalRenderer& r) : renderer_(r) {}

  void play(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1B) {
        ASSERT_LT(i + 1, bytes.size());
        ASSERT_EQ(bytes[i + 1], '[');
        std::size_t j = i + 2;
        while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7E)) ++j;
        ASSERT_LT(j, bytes.size());
        control(bytes.substr(i, j + 1 - i), bytes.substr(i + 2, j - i - 2), bytes[j]);
        i = j + 1;
        continue;
      }
      ASSERT_GE(b, 0x20) << "control byte in the output";
      ASSERT_NE(b, 0x7F) << "DEL in the output";
      const char32_t cp = pc::cp437_detail::DecodeUtf8(bytes, i);
      const auto ch = pc::UnicodeToCp437(cp);
      ASSERT_TRUE(ch.has_value());
      ASSERT_TRUE(Screen::inside(row_, col_)) << "text at " << row_ << "," << col_;
      text_[row_][col_] = *ch;
      look_[row_][col_] = sgr_;
      ++col_;
    }
  }

  // Whether the terminal shows `s`: every glyph and its look, and the cursor.
  void expectShows(const Screen& s) const {
    for (int r = 0; r < pc::ScreenRows; ++r) {
      for (int c = 0; c < pc::ScreenCols; ++c) {
        const Cell cell = s.cell(r, c);
        const std::uint8_t want = cell.ch == 0 ? ' ' : cell.ch;
        ASSERT_EQ(text_[r][c], want) << r << "," << c;
        ASSERT_EQ(look_[r][c], renderer_.sgrFor(cell.attr)) << r << "," << c;
      }
    }
    ASSERT_EQ(cursorShown_, s.cursor.visible);
    if (s.cursor.visible) {
      ASSERT_EQ(row_, s.cursor.row);
      ASSERT_EQ(col_, s.cursor.col);
    }
  }

 private:
  void control(std::string_view whole, std::string_view params, char final) {
    const auto number = [](std::string_view p, int def) {
      return p.empty() ? def : std::stoi(std::string(p));
    };
    if (final == 'm') {
      sgr_ = std::string(whole);
    } else if (final == 'H') {
      const auto semi = params.find(';');
      row_ = number(params.substr(0, semi), 1) - 1;
      col_ = semi == std::string_view::npos ? 0 : number(params.substr(semi + 1), 1) - 1;
    } else if (final == 'G') {
      col_ = number(params, 1) - 1;
    } else if (whole == "\x1b[2J") {
      for (auto& row : text_) row.fill(' ');
      for (auto& row : look_) row.fill(sgr_);
    } else if (final == 'r') {
      const auto semi = params.find(';');
      top_ = params.empty() ? 0 : number(params.substr(0, semi), 1) - 1;
      bottom_ = params.empty() ? pc::ScreenRows - 1 : number(params.substr(semi + 1), 1) - 1;
      ASSERT_LT(top_, bottom_);
      row_ = col_ = 0;
    } else if (final == 'M' || final == 'L') {
      ASSERT_GE(row_, top_);
      ASSERT_LE(row_, bottom_);
      const int lines = number(params, 1);
      for (int k = 0; k < lines; ++k) {
        if (final == 'M') {
          for (int r = row_; r < bottom_; ++r) text_[r] = text_[r + 1], look_[r] = look_[r + 1];
          blankLine(bottom_);
        } else {
          for (int r = bottom_; r > row_; --r) text_[r] = text_[r - 1], look_[r] = look_[r - 1];
          blankLine(row_);
        }
      }
      col_ = 0;
    } else if (whole == "\x1b[?25h" || whole == "\x1b[?25l") {
      cursorShown_ = final == 'h';
    } else {
      ADD_FAILURE() << "unexpected sequence " << whole.substr(1);
    }
  }

  void blankLine(int r) {
    text_[r].fill('?');
    look_[r].fill("scrolled in");
  }

  const TerminalRenderer& renderer_;
  int top_ = 0, bottom_ = pc::ScreenRows - 1;
  std::array<std::array<std::uint8_t, pc::ScreenCols>, pc::ScreenRows> text_{};
  std::array<std::array<std::string, pc::ScreenCols>, pc::ScreenRows> look_{};
  std::string sgr_ = "?";
  int row_ = 0, col_ = 0;
  bool cursorShown_ = true;
};

TEST(TerminalRenderer, OneCellChangeSendsAMoveTheColourAndTheGlyph) {
  TerminalRenderer r;
  Screen s;
  r.frame(s);
  s.set(2, 5, Cell{'X', 0x1E});
  EXPECT_EQ(r.frame(s), "\x1b[3;6H\x1b[93;44mX");
  EXPECT_EQ(r.frame(s), "");  // unchanged frame: nothing at all
  // Next to the caret: no move and, in the same colours, no SGR.
  s.set(2, 6, Cell{'Y', 0x1E});
  EXPECT_EQ(r.frame(s), "Y");
  // Further along the row: a column move only.
  s.set(2, 40, Cell{0xC9, 0x1E});
  EXPECT_EQ(r.frame(s), "\x1b[41G╔");
  // A short gap of unchanged cells in the same look is cheaper to write
  // again than to jump over.
  s.write(2, 41, "abc", 0x1E);
  EXPECT_EQ(r.frame(s), "abc");
  s.set(2, 40, Cell{0xCD, 0x1E});
  s.set(2, 43, Cell{'d', 0x1E});
  EXPECT_EQ(r.frame(s), "\x1b[41G═abd");
}

TEST(TerminalRenderer, CursorIsShownMovedAndHiddenAsTheScreenSays) {
  TerminalRenderer r;
  Screen s;
  r.frame(s);
  s.cursor = {10, 20, true};
  EXPECT_EQ(r.frame(s), "\x1b[11;21H\x1b[?25h");
  EXPECT_EQ(r.frame(s), "");
  s.cursor.col = 21;
  s.set(10, 20, Cell{'a', 0x07});
  // A letter typed at the cursor leaves the caret where the cursor goes next.
  EXPECT_EQ(r.frame(s), "a");
  s.cursor.visible = false;
  EXPECT_EQ(r.frame(s), "\x1b[?25l");
}

TEST(TerminalRenderer, ControlAndNulBytesGoOutAsGlyphs) {
  TerminalRenderer r;
  Screen s;
  std::string bytes;
  for (int b = 0; b < 0x20; ++b) bytes += static_cast<char>(b);
  bytes += '\x7f';
  s.write(0, 0, bytes, 0x07);
  const std::string out = r.frame(s);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(out[i]);
    if (b == 0x1B) continue;
    EXPECT_GE(b, 0x20) << "at " << i;
    EXPECT_NE(b, 0x7F) << "at " << i;
  }
  EXPECT_NE(out.find(" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂"), std::string::npos);
}

TEST(TerminalRenderer, PcColoursBecomeAnsiColoursWithRedAndBlueSwapped) {
  const TerminalRenderer r;
  const std::pair<std::uint8_t, const char*> cases[] = {
      {0x07, "\x1b[37;40m"},   // light grey on black
      {0x17, "\x1b[37;44m"},   // the desktop: grey on blue
      {0x74, "\x1b[31;47m"},   // red on light grey
      {0x4F, "\x1b[97;41m"},   // white on red
      {0x1E, "\x1b[93;44m"},   // yellow on blue
      {0x2F, "\x1b[97;42m"},   // white on green
      {0x35, "\x1b[35;46m"},   // magenta on cyan
      {0x08, "\x1b[90;40m"},   // dark grey
      {0x09, "\x1b[94;40m"},   // light blue
      {0x0C, "\x1b[91;40m"},   // light red
      {0xF0, "\x1b[30;107m"},  // black on white, a bright background and no blinking
      {0xC1, "\x1b[34;101m"},  // blue on light red
  };
  for (const auto& [attr, sgr] : cases) EXPECT_EQ(r.sgrFor(attr), sgr) << std::hex << int(attr);
}

TEST(TerminalRenderer, MonochromeUsesBoldReverseAndPlain) {
  const TerminalRenderer r(true);
  const std::pair<std::uint8_t, const char*> cases[] = {
      {0x07, "\x1b[0m"},                                                // grey on black
      {0x17, "\x1b[0m"},                                                // grey on blue: no light background
      {0x0F, "\x1b[0;1m"},                                              // bright
      {0x1F, "\x1b[0;1m"},   {0x4F, "\x1b[0;1m"}, {0x70, "\x1b[0;7m"},  // dark on light
      {0xF0, "\x1b[0;7;1m"},  // the band on a grey dialog stays visible
      {0x74, "\x1b[0;7;4m"},  // and so do red highlights on grey
      {0x08, "\x1b[0m"},      // shadows
  };
  for (const auto& [attr, sgr] : cases) EXPECT_EQ(r.sgrFor(attr), sgr) << std::hex << int(attr);

  // Attributes that look alike need no SGR between them.
  TerminalRenderer mono(true);
  Screen s;
  s.clear(0x70);
  mono.frame(s);
  s.write(0, 0, "ab", 0x07);
  s.write(0, 2, "cd", 0x17);
  EXPECT_EQ(mono.frame(s), "\x1b[H\x1b[0mabcd");
}

TEST(TerminalRenderer, MonochromeWhenNoColorIsSetOrTheTerminalHasNone) {
  EXPECT_TRUE(pc::WantsMonochrome("1", "xterm-256color"));
  EXPECT_FALSE(pc::WantsMonochrome("", "xterm-256color"));
  EXPECT_FALSE(pc::WantsMonochrome(nullptr, "linux"));
  EXPECT_FALSE(pc::WantsMonochrome(nullptr, "tmux-256color"));
  EXPECT_TRUE(pc::WantsMonochrome(nullptr, nullptr));
  EXPECT_TRUE(pc::WantsMonochrome(nullptr, "dumb"));
  EXPECT_TRUE(pc::WantsMonochrome(nullptr, "vt100"));
  EXPECT_TRUE(pc::WantsMonochrome(nullptr, "xterm-mono"));
}

// Moves rows top..bottom of `s` up (or down) by `lines`, as a viewer
// scrolling its text does, and fills the rows it uncovers with new text.
void ShiftRows(Screen& s, int top, int bottom, int lines, bool up) {
  const Screen before = s;
  for (int row = top; row <= bottom; ++row) {
    const int from = up ? row + lines : row - lines;
    for (int col = 0; col < pc::ScreenCols; ++col)
      s.set(row, col,
            from >= top && from <= bottom ? before.cell(from, col)
                                          : Cell{static_cast<std::uint8_t>('a' + row), 0x30});
  }
}

// Text line n: its neighbours differ from it in nearly every cell.
std::string Numbered(int n) {
  std::string line = std::to_string(n) + " ";
  for (int k = 0; k < 20 + n % 40; ++k) line += static_cast<char>('a' + (n * 7 + k * 3) % 26);
  return line;
}

// A full-screen text scrolled by one line: the terminal moves the rows, only
// the new line and the scroll bar's thumb are written, and the terminal ends
// up showing the frame exactly; a page further on is cheaper as a rewrite.
TEST(TerminalRenderer, WholeLineScrollsUseTheTerminalsScrolling) {
  TerminalRenderer r;
  MiniTerminal term(r);
  const auto page = [](int first) {
    Screen s;
    s.fill(0, 0, 1, 80, Cell{' ', 0x70});
    s.write(0, 1, "READ.ME", 0x70);
    for (int row = 1; row < 24; ++row) {
      s.fill(row, 0, 1, 80, Cell{' ', 0x30});
      s.set(row, 0, Cell{0xB3, 0x31});
      s.write(row, 2, Numbered(first + row), 0x30);
      s.set(row, 79, Cell{static_cast<std::uint8_t>(row == 1 + first % 20 ? 0xFE : 0xB0), 0x31});
    }
    s.write(24, 0, " Esc-Beenden", 0x70);
    return s;
  };
  term.play(r.frame(page(0)));
  for (const int first : {1, 2, 1, 0, 23, 22}) {
    const std::string out = r.frame(page(first));
    term.play(out);
    ASSERT_NO_FATAL_FAILURE(term.expectShows(page(first))) << first;
    const bool oneLine = first != 23;
    EXPECT_EQ(std::regex_search(out, std::regex("\x1b\\[[0-9]+;[0-9]+r")), oneLine) << first;
    if (oneLine) {
      EXPECT_LT(out.size(), 200u) << first;
    }
  }
}

// Random edits, frame after frame, replayed on the mini terminal: what it
// shows must always be the last frame, in colour and in monochrome.
TEST(TerminalRenderer, EveryFrameLeavesTheTerminalShowingIt) {
  for (const bool mono : {false, true}) {
    TerminalRenderer r(mono);
    MiniTerminal term(r);
    std::mt19937 rng(7);
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    Screen s;
    s.fill(0, 0, 25, 80, Cell{0xB1, 0x17});
    const std::regex region("\x1b\\[[0-9]+;[0-9]+r");
    int scrolled = 0;
    for (int frame = 0; frame < 300; ++frame) {
      const int edits = pick(4) == 0 ? 60 : pick(6);
      for (int e = 0; e < edits; ++e) {
        const int row = pick(25), col = pick(80), len = 1 + pick(12);
        const auto attr = static_cast<std::uint8_t>(pick(3) == 0 ? pick(256) : 0x70);
        for (int k = 0; k < len; ++k) s.set(row, col + k, Cell{static_cast<std::uint8_t>(pick(256)), attr});
      }
      if (pick(3) == 0) s.cursor = {pick(25), pick(80), pick(2) == 0};
      if (pick(4) == 0) ShiftRows(s, pick(10), 12 + pick(13), 1 + pick(5), pick(2) == 0);
      if (frame == 150) r.invalidate();
      const std::string out = r.frame(s);
      scrolled += std::regex_search(out, region) ? 1 : 0;
      term.play(out);
      ASSERT_NO_FATAL_FAILURE(term.expectShows(s)) << "frame " << frame << (mono ? " mono" : "");
    }
    EXPECT_GT(scrolled, 10) << "the shifted bands should often be scrolled";
  }
}

}  // namespace
