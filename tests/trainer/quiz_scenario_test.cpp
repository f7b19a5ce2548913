// The quiz as a user meets it: the shuffled range asked once each, the score
// box, the result box with its rating, and the judging buttons that stay out
// of reach until the solution is shown.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "pc/keys.h"
#include "spine_screen.h"
#include "trainer/trainer.h"
#include "trainer_fixture.h"
#include "tui/kit.h"
#include "vocab/vocabulary.h"

namespace trainer_test {
namespace {

namespace key = pc::key;

// The quiz window: 21 x 66 at row 3, centred at column 8.
constexpr int Top = 3;
constexpr int Left = 8;
// Rows and columns count from 1, so row(25) is the status line and Top is the window's own top
// border.
constexpr int QuestionRow = Top + 3;
constexpr int SolutionRow = Top + 5;
constexpr int TextCol = Left + 2;
constexpr int BarRow = Top + 19;
constexpr int BarCol = Left + 8;

// Pads with blanks or cuts to the width. It counts bytes, so text with umlauts must already be in
// the one-byte screen code, as _cp gives it.
std::string Field(const std::string& text, std::size_t width) {
  std::string field = text;
  field.resize(width, ' ');
  return field;
}

class Quiz : public TrainerFixture {
 protected:
  // F3, then each answer: Lösung and the judgement.
  void quiz(const std::vector<bool>& knownAnswers) {
    // These calls only queue input, which is handled when the test calls run(). With fewer answers
    // than pairs the run therefore stops at the next open question, and with none at all only F3
    // is sent.
    press(key::F3);
    for (const bool known : knownAnswers) {
      press(key::Enter);  // Lösung; the focus moves to "Hab ich gewusst"
      if (known) {
        press(key::Enter);
      } else {
        alt('n');
      }
    }
  }
  std::string header() const { return text(Top + 1, TextCol, 40); }
  std::string scoreLine() const { return text(Top + 17, Left + 17, 40); }
  std::string label() const { return text(BarRow, Left + 31, 4); }
  // Counts by attribute, not by character, because the four-column percentage stands inside the
  // bar, over cells 23 to 26 counted from 0. Counting stops at the first cell of another colour or
  // at 50, the full width of the bar.
  int filledCells() const {
    int cells = 0;
    while (cells < 50 && attr(BarRow, BarCol + cells) == 0xF0) ++cells;
    return cells;
  }
};

TEST_F(Quiz, EmptyRangeGoesStraightToTheResult) {
  quiz({});
  EXPECT_FALSE(run());
  EXPECT_TRUE(AnyFrameContains(console, " Bitte warten..."));
  EXPECT_TRUE(contains("Fertig! Sie haben 0% der Vokabeln gewusst.")) << dump();
  EXPECT_TRUE(contains("Kein Kommentar...")) << dump();
  EXPECT_EQ(header(), Field("Blocknummer:  1- 0      Noch  0 Vokabeln", 40)) << dump();
  EXPECT_EQ(scoreLine(), Field("Von  0 Vokabeln haben Sie  0 gewusst.", 40)) << dump();
  EXPECT_EQ(label(), "  0%") << dump();
  // Even 0% fills one cell, so the bar is not expected to be empty here.
  EXPECT_EQ(filledCells(), 1) << dump();

  quiz({});
  press(key::Enter);  // OK: the window goes, back to the menu
  EXPECT_FALSE(run());
  EXPECT_EQ(row(25), MainStatusRow(" 1- 0")) << dump();
  EXPECT_TRUE(ShowsBareDesktop(tui::KIT_Screen())) << dump();
}

TEST_F(Quiz, OnePairKnownOrNot) {
  writeVocabulary(1);
  quiz({true});
  EXPECT_FALSE(run());
  EXPECT_EQ(header(), Field("Blocknummer:  1- 1      Noch  0 Vokabeln", 40)) << dump();
  EXPECT_TRUE(contains("Fertig! Sie haben 100% der Vokabeln gewusst.")) << dump();
  EXPECT_TRUE(contains("Suuuuuper !!!")) << dump();
  EXPECT_EQ(filledCells(), 50) << dump();

  // This quiz starts from the menu again, although the previous run ended with the result box
  // still open.
  quiz({false});
  EXPECT_FALSE(run());
  EXPECT_TRUE(contains("Fertig! Sie haben 0% der Vokabeln gewusst.")) << dump();

  // Hilfe in the result box: its topic, then the menu without a second box.
  writeHelpFile("LX.HLP", {"Fertig!"});
  quiz({false});
  press(key::F1);
  press(key::Esc);
  EXPECT_FALSE(run());
  EXPECT_TRUE(AnyFrameContains(console, HelpPageLine("LX.HLP", "Fertig!")));
  EXPECT_EQ(row(25), MainStatusRow(" 1- 1")) << dump();
  EXPECT_TRUE(ShowsBareDesktop(tui::KIT_Screen())) << dump();
}

TEST_F(Quiz, TwoOfThreeKnown) {
  writeVocabulary(3);
  quiz({true, false, true});
  EXPECT_FALSE(run());
  // Two of three is 66.7%, shown as 67%. The same share of the 50 cells is 33.3, which gives 33
  // filled ones.
  EXPECT_EQ(label(), " 67%") << dump();
  EXPECT_EQ(filledCells(), 33) << dump();
  EXPECT_EQ(scoreLine(), Field("Von  3 Vokabeln haben Sie  2 gewusst.", 40)) << dump();
  EXPECT_TRUE(contains("Fertig! Sie haben 67% der Vokabeln gewusst.")) << dump();
  EXPECT_TRUE(contains("Das ist schon recht gut.")) << dump();
}

TEST_F(Quiz, RatingAtTheThresholds) {
  struct Case {
    int known;  // of 100
    std::string comment;
  };
  // The cases stand in pairs on either side of a border: the comment changes between 10 and 11
  // percent and again between 95 and 96.
  const Case cases[] = {
      {10, "Kein Kommentar..."},
      {11, "Aller Anfang ist bekanntlich schwer..."},
      {95, "Herzlichen Glückwunsch!"_cp},
      {96, "Suuuuuper !!!"},
  };
  // With 100 records the number of known answers is also the percentage, so no rounding can blur a
  // threshold.
  writeVocabulary(100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.known);
    tui::KIT_Init(console, clock, speaker);
    std::vector<bool> answers(100, false);
    for (int i = 0; i < c.known; ++i) answers[static_cast<std::size_t>(i)] = true;
    quiz(answers);
    EXPECT_FALSE(run());
    EXPECT_TRUE(contains("Fertig! Sie haben " + std::to_string(c.known) + "% der Vokabeln gewusst."))
        << dump();
    EXPECT_TRUE(contains(c.comment)) << dump();
  }
}

TEST_F(Quiz, EveryPairOnceInTheOrderOfTheClock) {
  writeVocabulary(6);
  // The order of the questions depends on the clock, so the time is set once for all six runs.
  // They must share one order, as each run contributes only a single question to the list.
  clock.time.hour = 9;
  clock.time.minute = 41;
  std::vector<std::string> asked;
  // A run with n answers halts at question n + 1: none answered shows the first question, five
  // answered the sixth.
  for (int answered = 0; answered < 6; ++answered) {
    tui::KIT_Init(console, clock, speaker);
    quiz(std::vector<bool>(static_cast<std::size_t>(answered), true));
    EXPECT_FALSE(run());
    // NumberText supplies the leading blank itself, so 6 open pairs read "Noch  6" with two
    // blanks.
    EXPECT_EQ(header(),
              Field("Blocknummer:  1- 1      Noch " + vocab::NumberText(6 - answered) + " Vokabeln", 40));
    asked.push_back(text(QuestionRow, TextCol, 31));
  }
  std::vector<std::string> recordOrder;
  for (int n = 1; n <= 6; ++n) recordOrder.push_back(Field(ForeignWordOf(n), 31));
  EXPECT_NE(asked, recordOrder) << "not shuffled";
  // Sets ignore the order but also merge duplicates: a pair asked twice would leave fewer than six
  // entries and fail here.
  EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()),
            std::set<std::string>(recordOrder.begin(), recordOrder.end()));
}

TEST_F(Quiz, JudgingIsOutOfReachUntilTheSolutionIsShown) {
  writeVocabulary(2);
  writeHelpFile("LEXIKANT.HLP", {"Abfragen"});
  press(key::F3);
  // The hot key and both clicks come before Lösung. Had one of them counted, the header below
  // would no longer show 2 open pairs and the score would not be 0 of 0.
  alt('n');                    // hot key of "Nicht gewusst"
  click(Top + 11, Left + 10);  // "Hab ich gewusst"
  click(Top + 11, Left + 42);  // "Nicht gewusst"
  press(key::Tab);             // skips both, lands on Hilfe
  press(key::Enter);
  press(key::Esc);  // leaves the help window
  EXPECT_FALSE(run());
  EXPECT_TRUE(AnyFrameContains(console, HelpPageLine("LEXIKANT.HLP", "Abfragen")));
  EXPECT_EQ(header(), Field("Blocknummer:  1- 1      Noch  2 Vokabeln", 40)) << dump();
  EXPECT_EQ(scoreLine(), Field("Von  0 Vokabeln haben Sie  0 gewusst.", 40)) << dump();
  EXPECT_EQ(text(SolutionRow, TextCol, 45), std::string(45, ' ')) << dump();
  EXPECT_EQ(row(25).substr(0, 18), " Lösung aufdecken "_cp) << dump();
  // Only the low four bits, the foreground colour, are compared; the background of the buttons is
  // left open.
  const int disabled = tui::KIT_DialogColors().disabled;
  EXPECT_EQ(attr(Top + 11, Left + 10) & 0x0F, disabled & 0x0F) << dump();
  EXPECT_EQ(attr(Top + 11, Left + 42) & 0x0F, disabled & 0x0F) << dump();

  // After Lösung the same click counts.
  press(key::F3);
  alt('l');
  click(Top + 11, Left + 42);
  EXPECT_FALSE(run());
  EXPECT_EQ(header(), Field("Blocknummer:  1- 1      Noch  1 Vokabeln", 40)) << dump();
  EXPECT_EQ(scoreLine(), Field("Von  1 Vokabeln haben Sie  0 gewusst.", 40)) << dump();
}

TEST_F(Quiz, GermanFirstAsksTheTranslation) {
  writeVocabulary(1);
  alt('v');
  // Chooses German first in the range dialog. Esc then closes the dialog, yet the choice holds for
  // the F3 that follows.
  press(key::Char('e'));
  alt('d');
  press(key::Esc);
  press(key::F3);
  EXPECT_FALSE(run());
  EXPECT_EQ(text(QuestionRow, TextCol, 45), Field(TranslationOf(1), 45)) << dump();
  EXPECT_EQ(text(SolutionRow, TextCol, 45), std::string(45, ' ')) << dump();
  EXPECT_EQ(attr(QuestionRow, TextCol), 0xF0) << dump();

  alt('v');
  press(key::Char('e'));
  alt('d');
  press(key::Esc);
  press(key::F3);
  press(key::Enter);
  EXPECT_FALSE(run());
  // The fields have changed places: the solution is now the 31-column foreign word, while the
  // 45-column translation was the question.
  EXPECT_EQ(text(SolutionRow, TextCol, 31), Field(ForeignWordOf(1), 31)) << dump();
  EXPECT_EQ(row(25).substr(0, 52), " Weiter mit 'Hab ich gewusst' oder 'Nicht gewusst'  ") << dump();
}

// Texts and the score box follow the window when the user drags it.
TEST_F(Quiz, ScoreBoxIsDrawnWhereTheWindowNowIs) {
  writeVocabulary(2);
  press(key::F3);
  // Moves the window one row down and three columns right, hence the + 1 and + 3 in the positions
  // below.
  drag(Top, Left + 30, Top + 1, Left + 33);
  press(key::Enter);
  press(key::Enter);
  EXPECT_FALSE(run());
  // The old bar row is now the row above the moved bar, where a horizontal line is drawn.
  EXPECT_EQ(label().substr(0, 1), "\xC4") << "old place keeps no label";
  // One pair of two has been judged, and known. The 100% shows that the score refers to the pairs
  // asked so far, not to the whole range.
  EXPECT_EQ(text(BarRow + 1, Left + 3 + 31, 4), "100%") << dump();
  // Offset 49 is the last of the 50 cells, so this one check shows that the fill reaches the right
  // end at the new place.
  EXPECT_EQ(attr(BarRow + 1, BarCol + 3 + 49), 0xF0) << dump();
  EXPECT_EQ(text(QuestionRow + 1, TextCol + 3, 31).substr(0, 10), "Fremdwort ") << dump();
  EXPECT_EQ(attr(QuestionRow + 1, TextCol + 3), 0xF0) << dump();
}

TEST_F(Quiz, EscLeavesWithoutResultAndTheNextQuizStartsAfresh) {
  writeVocabulary(3);
  quiz({true, true});
  press(key::Esc);
  press(key::F3);
  EXPECT_FALSE(run());
  // Searches all frames rather than the final screen, since a result box that came up after Esc
  // could already be gone again.
  EXPECT_FALSE(AnyFrameContains(console, "Fertig!"));
  EXPECT_EQ(header(), Field("Blocknummer:  1- 1      Noch  3 Vokabeln", 40)) << dump();
  EXPECT_EQ(scoreLine(), Field("Von  0 Vokabeln haben Sie  0 gewusst.", 40)) << dump();
}

}  // namespace
}  // namespace trainer_test
