/*
 * Feeds the byte sequences of several terminal families to the key decoder and compares the events
 * that come out with DOS key codes and mouse cells. A table case is a list of reads with their
 * times in milliseconds; Decode passes them in order to one decoder and then lets time run out.
 * The decoder keeps unfinished input between reads, so the times decide whether an Esc is a key of
 * its own or the start of something longer. The tests after the table check the timeout to the
 * millisecond and the mouse reports.
 */
#include "pc/key_decoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "pc/composition.h"
#include "pc/keys.h"

namespace pc {
// Has to be in the namespace of Event: GoogleTest finds it by argument-dependent lookup and would
// otherwise print a failed event as raw bytes.
void PrintTo(const Event& e, std::ostream* os) {
  char buf[64];
  if (e.isKey())
    std::snprintf(buf, sizeof buf, "key 0x%04X", e.key);
  else
    std::snprintf(buf, sizeof buf, "mouse %d b%d at %d,%d", static_cast<int>(e.mouse.action), e.mouse.button,
                  e.mouse.row, e.mouse.col);
  *os << buf;
}
}  // namespace pc

namespace {

using pc::Event;
using pc::KeyDecoder;
using pc::MouseAction;
namespace key = pc::key;

// Bytes arriving in reads at given times.
struct Read {
  std::string bytes;
  KeyDecoder::Millis at = 0;
};

// Everything the reads decode to, with any pending Esc resolved long after.
std::vector<Event> Decode(const std::vector<Read>& reads) {
  KeyDecoder d;
  std::vector<Event> out;
  KeyDecoder::Millis last = 0;
  for (const Read& r : reads) {
    // There is no expire call between reads, so feed itself must settle what timed out before
    // r.at: Esc at 0 and x at 100 give Esc and 0x2D78, not Alt+x.
    auto e = d.feed(r.bytes, r.at);
    out.insert(out.end(), e.begin(), e.end());
    last = r.at;
  }
  // A second is far beyond EscTimeout, so what the last read left open is settled here: a lone Esc
  // becomes the key, Esc O becomes Alt+O.
  auto e = d.expire(last + 1000);
  out.insert(out.end(), e.begin(), e.end());
  // EXPECT, since the ASSERT macros return without a value and would not compile in this function.
  EXPECT_FALSE(d.pending());
  return out;
}

std::vector<Event> Keys(std::initializer_list<std::uint16_t> codes) {
  std::vector<Event> out;
  for (auto c : codes) out.push_back(Event::Key(c));
  return out;
}

struct KeyCase {
  const char* what;
  std::vector<Read> reads;
  // Scan code in the high byte, character in the low one: 0x1E61 is a, 0x1E41 is A. Typed umlauts
  // come with a zero high byte, as 0x0084 for ä.
  std::vector<std::uint16_t> keys;
};

class TerminalKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TerminalKeys, DecodeToDosCodes) {
  const KeyCase& c = GetParam();
  std::vector<Event> want;
  for (auto k : c.keys) want.push_back(Event::Key(k));
  EXPECT_EQ(Decode(c.reads), want) << c.what;
}

// Bytes read together unless a case splits them.
std::vector<Read> One(std::string bytes) { return {Read{std::move(bytes), 0}}; }

// A q after a swallowed sequence shows where it ended: 0x1071 alone means that no byte of the
// sequence was typed and that q was not swallowed with it. In the xterm forms the second parameter
// is the modifier: 2 Shift, 3 Alt, 5 Ctrl, so 1;5D is Ctrl+Left. Literals are split where a hex
// digit follows a \x escape, because the escape would take in that digit too.
const KeyCase Cases[] = {
    // Single bytes.
    {"CR and LF are Enter", One("\r\n"), {key::Enter, key::Enter}},
    {"DEL and BS are Backspace", One("\x7f\x08"), {key::Backspace, key::Backspace}},
    {"Tab", One("\t"), {key::Tab}},
    {"letters, digits and blank carry scan codes", One("aZ1 "), {0x1E61, 0x2C5A, 0x0231, 0x3920}},
    {"Ctrl+letter", One("\x01\x1a"), {0x1E01, 0x2C1A}},
    // xterm and VTE.
    {"xterm F1-F4", One("\x1bOP\x1bOQ\x1bOR\x1bOS"), {key::F1, key::F2, key::F3, key::F4}},
    {"xterm F5-F10",
     One("\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"),
     {key::F5, key::F6, key::F7, key::F8, key::F9, key::F10}},
    {"xterm Alt+F1", One("\x1b[1;3P"), {key::AltF1}},
    {"xterm Shift+F1 and Ctrl+F5", One("\x1b[1;2P\x1b[15;5~"), {0x5400, 0x6200}},
    {"cursor keys, normal mode",
     One("\x1b[A\x1b[B\x1b[D\x1b[C"),
     {key::Up, key::Down, key::Left, key::Right}},
    {"cursor keys, application mode",
     One("\x1bOA\x1bOB\x1bOD\x1bOC"),
     {key::Up, key::Down, key::Left, key::Right}},
    {"Home and End, all forms",
     One("\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~"),
     {key::Home, key::End, key::Home, key::End, key::Home, key::End, key::Home, key::End}},
    {"Insert, Delete, PgUp, PgDn",
     One("\x1b[2~\x1b[3~\x1b[5~\x1b[6~"),
     {key::Insert, key::Delete, key::PgUp, key::PgDn}},
    {"Ctrl+PgUp, Ctrl+PgDn", One("\x1b[5;5~\x1b[6;5~"), {key::CtrlPgUp, key::CtrlPgDn}},
    {"Shift+Tab", One("\x1b[Z"), {key::ShiftTab}},
    {"Shift with a cursor key is the key", One("\x1b[1;2A"), {key::Up}},
    {"Ctrl+Left, Ctrl+Right, Ctrl+Home",
     One("\x1b[1;5D\x1b[1;5C\x1b[1;5H"),
     {key::CtrlLeft, key::CtrlRight, key::CtrlHome}},
    {"keypad Enter in application mode", One("\x1bOM"), {key::Enter}},
    // Linux console.
    {"Linux console F1-F5",
     One("\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"),
     {key::F1, key::F2, key::F3, key::F4, key::F5}},
    // rxvt.
    {"rxvt F1-F4", One("\x1b[11~\x1b[12~\x1b[13~\x1b[14~"), {key::F1, key::F2, key::F3, key::F4}},
    {"rxvt Ctrl+PgUp/PgDn", One("\x1b[5^\x1b[6^"), {key::CtrlPgUp, key::CtrlPgDn}},
    {"rxvt Shift+Insert and Ctrl+Shift+Delete", One("\x1b[2$\x1b[3@"), {key::Insert, 0x9300}},
    {"rxvt Ctrl+Up and Shift+Up", One("\x1bOa\x1b[a"), {0x8D00, key::Up}},
    {"rxvt Alt+Up as Esc before the sequence", One("\x1b\x1b[A"), {0x9800}},
    // Alt as an Esc prefix, told from Esc by time.
    {"Esc then a letter at once is Alt+letter",
     One("\x1bx\x1b"
         "5"),
     {key::Alt('x'), key::Alt('5')}},
    {"Esc then O at once is Alt+O", One("\x1bO"), {key::Alt('O')}},
    {"Alt+O followed by Enter in the same read", One("\x1bO\r"), {key::Alt('O'), key::Enter}},
    {"Esc alone after the timeout", One("\x1b"), {key::Esc}},
    {"Esc, then a letter later", {{"\x1b", 0}, {"x", 100}}, {key::Esc, 0x2D78}},
    {"Esc twice", One("\x1b\x1b"), {key::Esc, key::Esc}},
    {"Esc three times", One("\x1b\x1b\x1b"), {key::Esc, key::Esc, key::Esc}},
    // Sequences cut across reads.
    {"split after Esc", {{"\x1b", 0}, {"[A", 15}}, {key::Up}},
    {"split inside the parameters", {{"\x1b[1;", 0}, {"5D", 20}}, {key::CtrlLeft}},
    {"split after ESC O", {{"\x1bO", 0}, {"P", 30}}, {key::F1}},
    {"split in the Linux form", {{"\x1b[", 0}, {"[", 5}, {"B", 10}}, {key::F2}},
    // Swallowed whole.
    {"unknown number", One("\x1b[99~q"), {0x1071}},
    {"unknown final", One("\x1bOzq\x1b[1;5Xq"), {0x1071, 0x1071}},
    {"terminal replies", One("\x1b[?1;2cq\x1b[>0;95;0cq"), {0x1071, 0x1071}},
    {"intermediate bytes", One("\x1b[2 qq"), {0x1071}},
    {"cut off and timed out", {{"\x1b[1;5", 0}, {"A", 200}}, {0x1E41}},
    {"broken by a control byte", One("\x1b[1\rq"), {key::Enter, 0x1071}},
    {"very long", One("\x1b[" + std::string(100, '1') + "~q"), {0x1071}},
    {"bracketed paste markers", One("\x1b[200~\x1b[201~"), {}},
    // Typed UTF-8.
    {"umlauts and sharp s", One("äöüÄÖÜß"), {0x0084, 0x0094, 0x0081, 0x008E, 0x0099, 0x009A, 0x00E1}},
    {"an umlaut split across reads", {{"\xc3", 0}, {"\xa4", 5}}, {0x0084}},
    {"plain equivalents of characters cp437 lacks",
     One("–€…\u00ADa"),
     {key::Char('-'), key::Char('E'), key::Char('U'), key::Char('R'), key::Char('.'), key::Char('.'),
      key::Char('.'), 0x1E61}},
    {"characters with no cp437 form", One("Ж中a"), {key::Untypable, key::Untypable, 0x1E61}},
    // Decomposed accents come as keys of their own, for the input line to
    // put on the letter before them; the rest of the combining marks cannot
    // be typed.
    {"combining accents",
     One("e\u0301A\u030A\u0327\u20D7"),
     {0x1265, *pc::CombiningAccentKey(0x0301), 0x1E41, *pc::CombiningAccentKey(0x030A),
      *pc::CombiningAccentKey(0x0327), key::Untypable}},
    {"control glyphs are no typed characters", One("☺⌂a"), {key::Untypable, key::Untypable, 0x1E61}},
    {"invalid UTF-8",
     One("\xff\x80"
         "a\xc3(\xc0\xaf\xed\xa0\x80"),
     {0x1E61, 0x0028}},
    {"character cut off", {{"\xe2\x82", 0}, {"a", 100}}, {0x1E61}},
    {"Alt with an umlaut means nothing", One("\x1b\xc3\xa4q"), {0x1071}},
};

INSTANTIATE_TEST_SUITE_P(Families, TerminalKeys, ::testing::ValuesIn(Cases));

TEST(KeyDecoder, EscWaitsForItsTimeoutOnly) {
  KeyDecoder d;
  // With nothing pending there is no deadline, which -1 stands for.
  EXPECT_EQ(d.waitMs(0), -1);
  EXPECT_TRUE(d.feed("\x1b", 1000).empty());
  EXPECT_TRUE(d.pending());
  // The time runs from the read at 1000, so at 1010 10 ms of it are used up.
  EXPECT_EQ(d.waitMs(1010), KeyDecoder::EscTimeout - 10);
  // The table needs this bound too: its reads 100 ms apart must count as separate keys.
  EXPECT_LE(KeyDecoder::EscTimeout, 50);
  // The limit is inclusive: one millisecond before it the Esc stays pending, exactly at it the key
  // comes out.
  EXPECT_TRUE(d.expire(1000 + KeyDecoder::EscTimeout - 1).empty());
  EXPECT_EQ(d.expire(1000 + KeyDecoder::EscTimeout), Keys({key::Esc}));
  EXPECT_FALSE(d.pending());
}

TEST(KeyDecoder, SgrMouseGivesPressDragReleaseAtZeroBasedCells) {
  // The fields are button, column and row, counted from 1, so 0;10;5 is row 4, column 9. Adding 32
  // to the button marks motion; a final M is a press or drag, a final m a release.
  const auto events =
      Decode(One("\x1b[<0;10;5M\x1b[<32;11;5M\x1b[<32;12;6M\x1b[<0;12;6m\x1b[<2;1;1M\x1b[<2;1;1m"));
  EXPECT_EQ(events, (std::vector<Event>{
                        Event::Mouse(MouseAction::Press, 4, 9),
                        Event::Mouse(MouseAction::Drag, 4, 10),
                        Event::Mouse(MouseAction::Drag, 5, 11),
                        Event::Mouse(MouseAction::Release, 5, 11),
                        Event::Mouse(MouseAction::Press, 0, 0, 2),
                        Event::Mouse(MouseAction::Release, 0, 0, 2),
                    }));
}

TEST(KeyDecoder, WheelScrollsAndButtonlessMotionIsIgnored) {
  // 64 and 65 are the wheel, given as Up and Down. 35 is motion (32) with no button (3). The last
  // report has column 0, which would be cell -1, and gives no event.
  EXPECT_EQ(Decode(One("\x1b[<64;3;3M\x1b[<65;3;3M\x1b[<35;3;3M\x1b[<0;0;3M")), Keys({key::Up, key::Down}));
}

TEST(KeyDecoder, MouseReportSplitAcrossReads) {
  // The column 10 is cut between its digits, so the number has to be carried over from one read to
  // the next.
  EXPECT_EQ(Decode({{"\x1b[<0;1", 0}, {"0;5", 3}, {"M", 6}}),
            std::vector<Event>{Event::Mouse(MouseAction::Press, 4, 9)});
}

TEST(KeyDecoder, LegacyMouseReportsAreDecodedNotTyped) {
  // ESC [ M and three bytes (button + 32, column + 33, row + 33).
  const std::string press = "\x1b[M" + std::string{32, 33 + 9, 33 + 4};
  // Button value 3 (35 - 32) is a release; this form does not say of which button.
  const std::string release = "\x1b[M" + std::string{35, 33 + 9, 33 + 4};
  // The coordinate bytes are printable, 42 is * and 37 is %, so they would show up as typed keys
  // if the decoder stopped at the M.
  EXPECT_EQ(Decode(One(press + release + "q")),
            (std::vector<Event>{Event::Mouse(MouseAction::Press, 4, 9),
                                Event::Mouse(MouseAction::Release, 4, 9), Event::Key(0x1071)}));
  // The same report with decimal numbers and no <: the button still has 32 added, but column and
  // row just count from 1.
  EXPECT_EQ(Decode(One("\x1b[32;10;5M")), std::vector<Event>{Event::Mouse(MouseAction::Press, 4, 9)});
}

}  // namespace
