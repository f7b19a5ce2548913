// Learn mode: stepping through the range without wrap-around, the messages at
// its ends, and the one running printout of the program run.
#include <gtest/gtest.h>

#include <vector>

#include "pc/keys.h"
#include "spine_screen.h"
#include "trainer/trainer.h"
#include "trainer_fixture.h"
#include "tui/kit.h"

namespace trainer_test {
namespace {

namespace key = pc::key;

// The learn window: 16 x 66, centred, frame corner at 4, 8.
constexpr int Top = 4;
constexpr int Left = 8;
constexpr int FirstSideRow = Top + 3;
constexpr int SecondSideRow = Top + 5;
constexpr int TextCol = Left + 2;

const std::string AtBeginning = " Sie befinden sich am Anfang des Blocks";
const std::string AtEnd = " Sie haben das Blockende erreicht";

std::string Field(const std::string& text, std::size_t width) {
  std::string field = text;
  field.resize(width, ' ');
  return field;
}

std::string StatusRow(const std::string& text) { return Field(text, 80); }

class Learn : public TrainerFixture {
 protected:
  std::string firstSide() const { return text(FirstSideRow, TextCol, 45); }
  std::string secondSide() const { return text(SecondSideRow, TextCol, 45); }
  // The printed line of pair n of the fixture's vocabulary.
  static std::string PrintedLine(int n) {
    return Field(ForeignWordOf(n), 31) + "   " + Field(TranslationOf(n), 45) + "\r\n";
  }
  static std::string Header() {
    return Field("Lexikant 2.2 - Das Lernprogramm !", 61) + "07.03.2024  14:05\r\n" +
           std::string(78, '\xC4') + "\r\n\r\n";
  }
  void setClock() { clock.time = pc::DateTime{2024, 3, 7, 14, 5, 9, 0}; }
};

TEST_F(Learn, StepsThroughTheRangeWithoutWrapping) {
  writeVocabulary(3);
  press(key::F2);
  EXPECT_FALSE(run());
  EXPECT_EQ(text(Top, Left + 29, 8), " Lernen ") << dump();
  EXPECT_EQ(text(Top + 1, TextCol, 20), "Blocknummer:  1- 1  ") << dump();
  EXPECT_EQ(firstSide(), Field(ForeignWordOf(1), 45)) << dump();
  EXPECT_EQ(secondSide(), Field(TranslationOf(1), 45)) << dump();
  EXPECT_EQ(attr(FirstSideRow, TextCol), 0xF0) << dump();
  EXPECT_EQ(row(25), StatusRow(AtBeginning)) << dump();

  struct Step {
    std::vector<std::uint16_t> keys;  // after F2
    int shown;
    std::string status;
  };
  const Step steps[] = {
      {{key::Enter}, 2, ""},  // Weiter has the focus
      {{key::Alt('w'), key::Alt('w')}, 3, AtEnd},
      {{key::Alt('w'), key::Alt('w'), key::Alt('w')}, 3, AtEnd},
      {{key::Alt('w'), key::Alt('w'), key::Alt('z')}, 2, ""},
      {{key::Alt('z')}, 1, AtBeginning},
      {{key::Alt('w'), key::Alt('z')}, 1, AtBeginning},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.keys.size());
    press(key::F2);
    for (const std::uint16_t k : step.keys) press(k);
    EXPECT_FALSE(run());
    EXPECT_EQ(firstSide(), Field(ForeignWordOf(step.shown), 45)) << dump();
    EXPECT_EQ(row(25), StatusRow(step.status)) << dump();
  }
}

TEST_F(Learn, OnePairRangeShowsTheBeginningMessageBothWays) {
  writeVocabulary(1);
  for (const char button : {'w', 'z'}) {
    press(key::F2);
    alt(button);
    EXPECT_FALSE(run());
    EXPECT_EQ(firstSide(), Field(ForeignWordOf(1), 45)) << dump();
    EXPECT_EQ(row(25), StatusRow(AtBeginning)) << dump();
  }
}

// Record 1 lies beyond the end of an empty file: it reads as NUL bytes, whose
// glyph is a blank.
TEST_F(Learn, EmptyFileShowsBlankSides) {
  press(key::F2);
  alt('w');
  EXPECT_FALSE(run());
  EXPECT_EQ(pc::Cp437ToUtf8Glyphs(firstSide()), std::string(45, ' ')) << dump();
  EXPECT_EQ(pc::Cp437ToUtf8Glyphs(secondSide()), std::string(45, ' ')) << dump();
  EXPECT_EQ(row(25), StatusRow(AtBeginning)) << dump();
}

TEST_F(Learn, StartsAtTheFirstRecordOfTheRangeAfterAnotherFeature) {
  writeVocabulary(100);
  alt('v');
  press(key::Char('e'));
  for (const std::uint16_t k : {key::Down, key::Enter, key::Up, key::Enter, key::Enter})
    press(k);  // blocks 2-2
  press(key::F2);
  alt('w');
  press(key::Esc);
  press(key::F3);
  press(key::Esc);
  press(key::F2);
  EXPECT_FALSE(run());
  EXPECT_EQ(firstSide(), Field(ForeignWordOf(44), 45)) << dump();
  EXPECT_EQ(text(Top + 1, TextCol, 18), "Blocknummer:  2- 2") << dump();
}

// Four pairs, leave, come back, two more: one header, one group of five, an
// empty line, the sixth; the page is ejected once at the end.
TEST_F(Learn, PrintoutRunsOnAcrossVisitsInGroupsOfFive) {
  setClock();
  writeVocabulary(8);
  press(key::F2);
  for (int i = 0; i < 4; ++i) {
    alt('d');
    alt('w');
  }
  press(key::Esc);
  press(key::F2);
  alt('w');
  alt('d');  // pair 2 again
  alt('w');
  alt('d');  // pair 3
  press(key::Esc);
  press(key::Esc);
  alt('j');
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(printer().bytes, Header() + PrintedLine(1) + PrintedLine(2) + PrintedLine(3) + PrintedLine(4) +
                                 PrintedLine(2) + "\r\n" + PrintedLine(3) + "\f");
}

TEST_F(Learn, GermanFirstOnScreenForeignFirstOnPaper) {
  setClock();
  writeVocabulary(2);
  alt('v');
  press(key::Char('e'));
  alt('d');
  press(key::Esc);
  press(key::F2);
  alt('d');
  EXPECT_FALSE(run());
  EXPECT_EQ(firstSide(), Field(TranslationOf(1), 45)) << dump();
  EXPECT_EQ(secondSide(), Field(ForeignWordOf(1), 45)) << dump();
  EXPECT_EQ(printer().bytes, Header() + PrintedLine(1));
}

TEST_F(Learn, NoPrintingNoFormFeed) {
  writeVocabulary(2);
  press(key::F2);
  press(key::Esc);
  press(key::Esc);
  alt('j');
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(printer().bytes, "");
}

}  // namespace
}  // namespace trainer_test
