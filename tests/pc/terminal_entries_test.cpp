// The renderer, the refusal and the keys on real terminfo entries: what the
// system's database says about xterm-256color, the Linux console and the
// VT100, replayed on a terminal that knows only that.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "pc/key_decoder.h"
#include "pc/keys.h"
#include "pc/terminal_description.h"
#include "pc/terminal_renderer.h"
#include "support/entry_terminal.h"

namespace {

using pc::Cell;
using pc::Screen;
using pc::TerminalDescription;

TerminalDescription Entry(const char* term) {
  auto d = pc::TerminfoDescription(term);
  if (!d) ADD_FAILURE() << "terminfo has no entry for " << term << " (package ncurses-base)";
  return d.value_or(TerminalDescription{});
}

// Rows top..bottom moved by `lines`, the uncovered ones filled anew, as a
// list or a viewer scrolls.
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

class OnEntry : public testing::TestWithParam<const char*> {};

// Random edits and scrolled bands, frame after frame: the entry's terminal
// follows every byte and ends each frame with exactly the frame's cells,
// looks and cursor.
TEST_P(OnEntry, EveryFrameEndsWithTheScreensCells) {
  const TerminalDescription entry = Entry(GetParam());
  ASSERT_TRUE(entry.canAddressCursor());
  pc::TerminalRenderer r(entry, !entry.hasColours());
  test::EntryTerminal term(entry);
  std::mt19937 rng(11);
  const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  Screen s;
  s.fill(0, 0, 25, 80, Cell{0xB1, 0x17});
  // After each scroll the region is given back as the whole terminal.
  const std::string wholeRegion = pc::ExpandCapability(entry.csr, 0, pc::ScreenRows - 1);
  int scrolled = 0;
  for (int frame = 0; frame < 300; ++frame) {
    const int edits = pick(4) == 0 ? 60 : pick(6);
    for (int e = 0; e < edits; ++e) {
      const int row = pick(25), col = pick(80), len = 1 + pick(12);
      const auto attr = static_cast<std::uint8_t>(pick(3) == 0 ? pick(256) : 0x70);
      for (int k = 0; k < len; ++k) s.set(row, col + k, Cell{static_cast<std::uint8_t>(pick(256)), attr});
    }
    if (pick(3) == 0) s.cursor = {pick(25), pick(80), pick(2) == 0};
    const bool shifted = pick(4) == 0;
    if (shifted) ShiftRows(s, pick(10), 12 + pick(13), 1 + pick(5), pick(2) == 0);
    if (frame == 150) r.invalidate();
    const std::string out = r.frame(s);
    scrolled += shifted && out.find(wholeRegion) != std::string::npos ? 1 : 0;
    term.play(out);
    ASSERT_EQ(term.problem(), "") << GetParam() << " frame " << frame;
    ASSERT_EQ(term.wrongRows(s, r), 0)
        << GetParam() << " frame " << frame << ": " << term.firstDifference(s, r);
    ASSERT_TRUE(term.cursorAsIn(s)) << GetParam() << " frame " << frame;
  }
  EXPECT_GT(scrolled, 10) << "the terminal's own scrolling should often be used";
}

INSTANTIATE_TEST_SUITE_P(Terminals, OnEntry, testing::Values("xterm-256color", "linux", "vt100"));

// The PC's colours as each entry spells them: sixteen colours where it has
// them, bold for the bright ones on eight, the monochrome looks without.
TEST(TerminalEntries, ColoursAndLooksFollowTheEntry) {
  using Look = test::EntryTerminal::Look;
  struct Case {
    const char* term;
    std::uint8_t attr;
    Look look;
  };
  const Case cases[] = {
      {"xterm-256color", 0x1E, Look{11, 4}},  // yellow on blue: ANSI 3 bright, 4
      {"xterm-256color", 0x74, Look{1, 7}},   // red on light grey
      {"xterm-256color", 0xF0, Look{0, 15}},  // a bright background stays bright
      {"linux", 0x1E, Look{3, 4, true}},      // bright as bold
      {"linux", 0x17, Look{7, 4}},
      {"linux", 0xF0, Look{0, 7}},  // no bright background on eight colours
      {"vt100", 0x70, Look{-1, -1, false, true}},
      {"vt100", 0x74, Look{-1, -1, false, true, true}},
      {"vt100", 0x0F, Look{-1, -1, true}},
      {"vt100", 0x17, Look{}},
  };
  for (const Case& c : cases) {
    const TerminalDescription entry = Entry(c.term);
    const pc::TerminalRenderer r(entry, !entry.hasColours());
    const test::EntryTerminal term(entry);
    EXPECT_TRUE(term.lookAfter(r.sgrFor(c.attr)) == c.look) << c.term << " " << std::hex << int(c.attr);
  }
  EXPECT_TRUE(pc::WantsMonochrome(nullptr, Entry("vt100")));
  EXPECT_FALSE(pc::WantsMonochrome(nullptr, Entry("linux")));
  EXPECT_TRUE(pc::WantsMonochrome("1", Entry("xterm-256color")));
}

// Refused: no TERM, a TERM nobody knows, a terminal that cannot address the
// cursor. The line names TERM and the program. A family the program knows
// itself is served from its own table when the database has no entry.
TEST(TerminalEntries, TerminalsThatCannotShowAScreenAreRefused) {
  const char* refused[] = {nullptr, "", "dumb", "no-such-terminal"};
  for (const char* term : refused) {
    try {
      pc::DescribeTerminal(term, "Lexikant");
      ADD_FAILURE() << (term ? term : "(unset)") << " was accepted";
    } catch (const pc::UnusableTerminal& e) {
      const std::string line = e.what();
      EXPECT_NE(line.find("TERM"), std::string::npos) << line;
      EXPECT_NE(line.find("Lexikant"), std::string::npos) << line;
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
      if (term && *term) {
        EXPECT_NE(line.find(std::string("TERM=") + term), std::string::npos) << line;
      }
    }
  }
  EXPECT_FALSE(pc::DescribeTerminal("vt100", "Lexikant").builtIn);
  const TerminalDescription own = pc::DescribeTerminal("xterm-no-such-variant", "Lexikant");
  EXPECT_TRUE(own.builtIn);
  EXPECT_TRUE(own.canScrollRegion());
}

// Each entry's scrolling: insert/delete line only where it names them.
TEST(TerminalEntries, ScrollingUsesOnlyWhatTheEntryHas) {
  const TerminalDescription vt100 = Entry("vt100");
  EXPECT_TRUE(vt100.il.empty() && vt100.il1.empty() && vt100.dl.empty() && vt100.dl1.empty());
  EXPECT_TRUE(vt100.canScrollRegion());  // with the region and scrolling at its edges
  TerminalDescription noRegion = vt100;
  noRegion.csr.clear();
  EXPECT_FALSE(noRegion.canScrollRegion());
  pc::TerminalRenderer r(noRegion, true);
  test::EntryTerminal term(noRegion);
  Screen s;
  for (int row = 0; row < 25; ++row) s.write(row, 0, "line " + std::to_string(row) + " of a long text", 0x07);
  term.play(r.frame(s));
  ShiftRows(s, 1, 23, 1, true);
  term.play(r.frame(s));
  EXPECT_EQ(term.problem(), "");
  EXPECT_EQ(term.wrongRows(s, r), 0);
}

// Every key an entry names reads as that key, next to the dialects the
// decoder knows anyway; keypad transmit's digits read as digits.
TEST(TerminalEntries, KeysTheEntryNamesAreRead) {
  for (const char* name : {"xterm-256color", "linux", "vt100", "screen"}) {
    const TerminalDescription entry = Entry(name);
    pc::KeyDecoder decoder;
    for (const auto& [sequence, code] : entry.keys) decoder.addKey(sequence, code);
    EXPECT_FALSE(entry.keys.empty()) << name;
    for (const auto& [sequence, code] : entry.keys) {
      const auto events = decoder.feed(sequence, 0);
      ASSERT_EQ(events.size(), 1u) << name;
      EXPECT_EQ(events[0].key, code) << name << " " << sequence.substr(1);
    }
  }
  // The Linux console sends Shift+Tab as Esc Tab, which elsewhere is Alt+Tab.
  const TerminalDescription linux = Entry("linux");
  EXPECT_NE(std::find(linux.keys.begin(), linux.keys.end(),
                      std::pair<std::string, std::uint16_t>("\x1b\t", pc::key::ShiftTab)),
            linux.keys.end());
  EXPECT_EQ(pc::KeyDecoder().feed("\x1b\t", 0).at(0).key, 0xA500);  // Alt+Tab
  pc::KeyDecoder decoder;
  decoder.addKey("\x1b[25~", pc::key::F1);  // an entry's own F1
  auto events = decoder.feed("\x1b[25~\x1bOq\x1bOM", 0);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].key, pc::key::F1);
  EXPECT_EQ(events[1].key, pc::key::Char('1'));
  EXPECT_EQ(events[2].key, pc::key::Enter);
}

}  // namespace
