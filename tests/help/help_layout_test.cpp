/*
 * Feeds raw page records to LayoutHelpPage and compares the resulting screen lines, and the links
 * reported with them, to literal values. Tests of text alone go through Lines, which drops the
 * links; tests of links call LayoutHelpPage directly so that they see both. Text is in CP437, one
 * byte to a character, so string sizes and positions serve as screen columns throughout.
 */
#include "tui/help_layout.h"

#include <gtest/gtest.h>

#include "help_image.h"
#include "pc/cp437.h"

namespace {

using helptest::Link;
using tui::HelpLink;
using tui::LayoutHelpPage;

// The default limit of 1000 is far above what the wrapping tests produce, so only the page limit
// test, which passes its own, is cut by it.
std::vector<std::string> Lines(const std::vector<std::string>& records, int width, int limit = 1000) {
  return LayoutHelpPage(records, width, limit).lines;
}

TEST(HelpLayout, TabsGoToTheNextMultipleOfEight) {
  // A tab moves on by at least one column: after seven letters it is one blank wide, but after
  // eight the column is already a multiple, so it runs to 16. In the last record the tabs lead
  // from column 1 to 8 and then to 16, which makes 15 blanks.
  EXPECT_EQ(
      Lines({"\tx", "abcdefg\tx", "abcdefgh\tx", "a\t\tb"}, 76),
      (std::vector<std::string>{std::string(8, ' ') + "x", "abcdefg x",
                                "abcdefgh" + std::string(8, ' ') + "x", "a" + std::string(15, ' ') + "b"}));
}

TEST(HelpLayout, CommaLineIsShownAsWrittenAndNeverWrapped) {
  // The comma itself turns into a blank, so the columns behind it stay put: comma plus five blanks
  // gives six blanks before the x, seven columns at width 3.
  EXPECT_EQ(Lines({",     x"}, 3), std::vector<std::string>{"      x"});
  const std::string table = "  ,  F1   Inhalt des ganzen Buches";
  EXPECT_EQ(Lines({table}, 10), std::vector<std::string>{"     F1   Inhalt des ganzen Buches"});
  // Only the first non-blank character counts.
  EXPECT_EQ(Lines({"a, b c"}, 3), (std::vector<std::string>{"a,", "b c"}));
}

TEST(HelpLayout, LinesStartingWithTheSixFramePiecesKeepTheirShape) {
  for (const std::string frame : {"│", "║", "└", "┌", "├", "╠"}) {
    // The frame piece takes several bytes in UTF-8 but must be the single CP437 byte here. The two
    // blanks before it show that the first non-blank character decides, not the first one.
    const std::string line = "  "_cp + pc::Utf8ToCp437(frame).value() + " aaa bbb ccc ddd";
    EXPECT_EQ(Lines({line}, 8), std::vector<std::string>{line}) << frame;
  }
  // The double corners are not among them and wrap like any text.
  EXPECT_EQ(Lines({"╔ aaa bbb ccc"_cp}, 8).size(), 2u);
}

TEST(HelpLayout, LongLineBreaksAtTheLastBlankWithAHangingIndent) {
  std::string line = "   ";
  while (line.size() < 100) line += "wort ";
  line.resize(100);
  const auto lines = Lines({line}, 60);
  ASSERT_EQ(lines.size(), 2u);
  // The search includes index 60, since a blank there still leaves a first part of exactly 60
  // columns. Here the blanks stand at 7, 12 and so on, so the break falls at 57.
  const auto lastBlank = line.find_last_of(' ', 60);
  EXPECT_EQ(lines[0], line.substr(0, lastBlank));
  // The blank at the break is dropped and the record's own indent of three is put before the rest.
  EXPECT_EQ(lines[1], "   " + line.substr(lastBlank + 1));
  EXPECT_LE(lines[0].size(), 60u);

  // The continuation is laid out by the same rule again.
  const auto three = Lines({"  aaaa bbbb cccc dddd eeee"}, 12);
  // The repeated indent counts towards the width: "  cccc dddd" takes 11 of 12 columns, so "eeee"
  // needs a third line.
  EXPECT_EQ(three, (std::vector<std::string>{"  aaaa bbbb", "  cccc dddd", "  eeee"}));
}

TEST(HelpLayout, BreaksAfterAHyphenOrHardAtTheWidth) {
  // The hyphen stays on the first line, unlike a blank at a break, which is dropped.
  EXPECT_EQ(Lines({"Vokabel-Trainer"}, 10), (std::vector<std::string>{"Vokabel-", "Trainer"}));
  EXPECT_EQ(Lines({"abcdefghijklmnop"}, 6), (std::vector<std::string>{"abcdef", "ghijkl", "mnop"}));
  // A blank right at the width still leaves a full first part.
  EXPECT_EQ(Lines({"abcdef ghi"}, 6), (std::vector<std::string>{"abcdef", "ghi"}));
}

TEST(HelpLayout, LinkIsNeverSplitAndKeepsItsPlace) {
  // The last blank before the width lies inside the link: the break moves
  // before the link.
  const auto layout = LayoutHelpPage({"Siehe auch " + Link("Hilfe über Hilfe"_cp) + " und mehr"}, 20, 100);
  // The link covers columns 11 to 26, and the blank inside it at 16 is no place to break. Breaking
  // before the link keeps the blank after "auch". The second line then fills exactly 20 columns,
  // and the blank behind "und" is dropped.
  EXPECT_EQ(layout.lines, (std::vector<std::string>{"Siehe auch ", "Hilfe über Hilfe und"_cp, "mehr"}));
  ASSERT_EQ(layout.links.size(), 1u);
  EXPECT_EQ(layout.links[0], (HelpLink{1, 0, 16, "Hilfe über Hilfe"_cp}));

  // Links found in reading order, with their columns after tab expansion.
  const auto two = LayoutHelpPage({"\t" + Link("Lernen") + " oder " + Link("Abfragen")}, 76, 100);
  ASSERT_EQ(two.links.size(), 2u);
  EXPECT_EQ(two.links[0], (HelpLink{0, 8, 6, "Lernen"}));
  EXPECT_EQ(two.links[1], (HelpLink{0, 20, 8, "Abfragen"}));
}

TEST(HelpLayout, LinkWiderThanTheWindowIsCutRatherThanLooping) {
  const auto layout = LayoutHelpPage({"  " + Link("ein sehr langer Verweis")}, 10, 100);
  ASSERT_GE(layout.lines.size(), 2u);
  for (const auto& line : layout.lines) EXPECT_LE(line.size(), 10u);
  // Whatever pieces the link is cut into, each must carry the whole topic, or following it would
  // look up a fragment.
  for (const auto& link : layout.links) EXPECT_EQ(link.topic, "ein sehr langer Verweis");
}

TEST(HelpLayout, IndentDeeperThanTheWindowStillEnds) {
  // Repeating an indent of 30 in a window of 8 would leave no room for text, and the rest would
  // not get shorter from line to line. The second record has nothing but blanks to break at.
  const auto lines = Lines({std::string(30, ' ') + "abc def ghi jkl", std::string(40, ' ')}, 8);
  ASSERT_FALSE(lines.empty());
  for (const auto& line : lines) EXPECT_LE(line.size(), 8u);
}

// A link mark is a zero byte followed by a length byte. The strings are built with explicit sizes
// because a plain literal would end at its first zero.
TEST(HelpLayout, MalformedLinkMarksShowWhatIsThere) {
  // A mark at the very end, a length past the record's end, a zero length.
  const auto layout = LayoutHelpPage({std::string("ab\0", 3),
                                      std::string("x\0\x09"
                                                  "abc",
                                                  6),
                                      std::string("y\0\0z", 4)},
                                     76, 100);
  // The mark bytes take no columns, even where they make no link.
  EXPECT_EQ(layout.lines, (std::vector<std::string>{"ab", "xabc", "yz"}));
  ASSERT_EQ(layout.links.size(), 1u);
  // The length says 9 but only three bytes are left, so the link is shortened to "abc". The zero
  // length gives no link at all.
  EXPECT_EQ(layout.links[0], (HelpLink{1, 1, 3, "abc"}));
}

TEST(HelpLayout, PageLimitCountsWrappedLines) {
  EXPECT_EQ(tui::HelpLineLimit(10, 14), 34);
  // A negative first argument adds nothing; the result is the second one.
  EXPECT_EQ(tui::HelpLineLimit(-5, 14), 14);
  std::vector<std::string> records(5, "aaa bbb ccc ddd");
  // Each record wraps to four lines at width 4, 20 in all, so a limit of 7 stops in the middle of
  // the second record.
  EXPECT_EQ(Lines(records, 4, 7).size(), 7u);
  EXPECT_TRUE(Lines(records, 4, 0).empty());
}

}  // namespace
