/*
 * Feeds short UTF-8 texts to the converter and checks either the exact DOS bytes or the list of
 * errors, each with its line number and a part of its message. The limits for columns, total lines
 * and lines per page are tested at the boundary: the largest accepted size and one more.
 */
#include "tools/dostext/dos_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DosText, ConvertsToCp437WithCrLfAndKeepsFormFeeds) {
  const auto text = dostext::ConvertToDosText("Kapitel 1\n\fÜbersicht ─ größer\r\nEnde");
  ASSERT_TRUE(text.Errors.empty());
  // The literal is split after \x9A and \xE1 because a hex escape takes in each hex digit that
  // follows, and "b" and "e" are such digits. The input's bare LF and its CR LF both come out as
  // CR LF, and the unfinished last line gains one.
  EXPECT_EQ(text.Bytes,
            "Kapitel 1\r\n\f\x9A"
            "bersicht \xC4 gr\x94\xE1"
            "er\r\nEnde\r\n");
}

TEST(DosText, AllowsSeventyEightColumnsCountedInCharacters) {
  // 77 umlauts are 154 UTF-8 bytes but 77 columns; the form feed takes none.
  std::string fits = "\f";
  // With the x added below, the line is exactly 78 columns wide.
  for (int i = 0; i < 77; ++i) fits += "ä";
  fits += "x\n";
  EXPECT_TRUE(dostext::ConvertToDosText(fits).Errors.empty());

  const auto tooWide = dostext::ConvertToDosText("ok\n" + std::string(79, '-') + "\n");
  ASSERT_EQ(tooWide.Errors.size(), 1u);
  EXPECT_EQ(tooWide.Errors[0].Line, 2);
  EXPECT_NE(tooWide.Errors[0].Message.find("79 Spalten"), std::string::npos);
}

TEST(DosText, RefusesWhatTheShippedFileCannotHold) {
  struct Case {
    std::string source;
    long line;
    const char* says;
  };
  // The euro sign has no place in code page 437, the tab is a control character, and \xC3 starts a
  // two-byte sequence that the line feed cuts short.
  for (const Case& c : {Case{"Preis: 5 €\n", 1, "U+20AC"}, Case{"a\n\tEinzug\n", 2, "Steuerzeichen U+0009"},
                        Case{"a\nb\nkaputt \xC3\n", 3, "UTF-8"}}) {
    SCOPED_TRACE(c.source);
    const auto text = dostext::ConvertToDosText(c.source);
    ASSERT_EQ(text.Errors.size(), 1u);
    EXPECT_EQ(text.Errors[0].Line, c.line);
    EXPECT_NE(text.Errors[0].Message.find(c.says), std::string::npos) << text.Errors[0].Message;
  }
}

TEST(DosText, EnforcesTheLineLimitOfTheViewer) {
  std::string lines;
  for (int i = 0; i < 501; ++i) lines += "Zeile\n";
  EXPECT_TRUE(dostext::ConvertToDosText(lines, 501).Errors.empty());
  EXPECT_FALSE(dostext::ConvertToDosText(lines + "eine zuviel\n", 501).Errors.empty());
}

TEST(DosText, RefusesAPageLongerThanASheet) {
  // Title page of 3 lines, then a page of exactly 66, then one of 67.
  std::string text = "Titel\n\nInhalt\n";
  // The form feed stands at the start of the page's first line and adds no line of its own, so
  // this loop makes 66 lines and the next one 67.
  for (int i = 0; i < 66; ++i) text += i == 0 ? "\fKapitel 1\n" : "Zeile\n";
  for (int i = 0; i < 67; ++i) text += i == 0 ? "\fKapitel 2\n" : "Zeile\n";
  // The 0 sets no limit on the total: these 136 lines pass.
  EXPECT_TRUE(dostext::ConvertToDosText(text, 0, 67).Errors.empty());
  const auto tooLong = dostext::ConvertToDosText(text, 0, 66);
  ASSERT_EQ(tooLong.Errors.size(), 1u);
  EXPECT_EQ(tooLong.Errors[0].Line, 70) << "the line where the long page begins";
  EXPECT_NE(tooLong.Errors[0].Message.find("67 Zeilen"), std::string::npos) << tooLong.Errors[0].Message;

  // The last page is checked too, and without a form feed the whole text is one page.
  EXPECT_FALSE(dostext::ConvertToDosText(text, 0, 3).Errors.empty());
  EXPECT_EQ(dostext::ConvertToDosText(std::string(5, '\n'), 0, 4).Errors.size(), 1u);
}

}  // namespace
