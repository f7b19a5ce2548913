// The typed quiz as a learner meets it: the answer typed at the solution's
// place, the solution above it and the differences marked, the verdict
// proposed by the focus, and the learner's own choice counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "pc/keys.h"
#include "spine_screen.h"
#include "trainer/typed_answer.h"
#include "trainer_fixture.h"
#include "tui/kit.h"

namespace trainer_test {
namespace {

namespace key = pc::key;

// The quiz window: 21 x 66 at row 3, column 8.
constexpr int Top = 3;
constexpr int Left = 8;
constexpr int SolutionRow = Top + 5;
constexpr int AnswerRow = Top + 7;
constexpr int VerdictRow = Top + 9;
constexpr int TextCol = Left + 2;
constexpr int ButtonRow = Top + 11;
constexpr int KnownCol = Left + 5;
constexpr int NotKnownCol = Left + 37;
constexpr int MarkAttr = 0x4F;

std::string Field(const std::string& text, std::size_t width) {
  std::string field = text;
  field.resize(width, ' ');
  return field;
}

// Every pair has the same solution, so the answers need not know the
// shuffled order.
const std::string Solution = "die Schirmmütze, die Kappe"_cp;

class TypedQuiz : public TrainerFixture {
 protected:
  TypedQuiz() {
    ::setenv("LEXIKANT_SCHREIBEN", "1", 1);
    writeVocabulary(
        {{"la gorra", Solution}, {"la visera", Solution}, {"el gorro", Solution}, {"la boina", Solution}});
  }
  ~TypedQuiz() override { ::unsetenv("LEXIKANT_SCHREIBEN"); }

  void answer(const std::string& typedUtf8) {
    typeUtf8(typedUtf8);
    press(key::Enter);
  }
  // Which cells of the answer row carry the mark colour, as '^'.
  std::string marks(int len) const {
    std::string under;
    for (int c = 0; c < len; ++c) under += attr(AnswerRow, TextCol + c) == MarkAttr ? '^' : ' ';
    return under;
  }
  bool focusOn(int col) const { return attr(ButtonRow, col) == tui::KIT_DialogColors().buttonFocus; }
  std::string scoreLine() const { return text(Top + 17, Left + 17, 40); }
};

TEST_F(TypedQuiz, TheAnswerIsTypedAtTheSolutionsPlace) {
  press(key::F3);
  type("die Kap");
  EXPECT_FALSE(run());
  EXPECT_EQ(text(SolutionRow, TextCol, 45), Field("die Kap", 45)) << dump();
  // The width of the solution's field: the translation's 45.
  EXPECT_EQ(attr(SolutionRow, TextCol), tui::KIT_DialogColors().inputFocus) << dump();
  EXPECT_EQ(attr(SolutionRow, TextCol + 44), tui::KIT_DialogColors().inputFocus) << dump();
  EXPECT_EQ(attr(SolutionRow, TextCol + 45), 0xF0) << dump();
  EXPECT_EQ(text(Top + 8, Left + 21, 22), std::string(22, ' ')) << "no Lösung button\n" << dump();
  EXPECT_EQ(row(25).substr(0, 50), " Lösung eintippen und mit der Eingabetaste prüfen "_cp) << dump();
  EXPECT_FALSE(focusOn(KnownCol));
}

// Four answers: right, taken as known; almost right, which the learner
// counts as known against the proposal; wrong; nothing typed. Each run
// starts the trainer anew and replays the answers up to `step`.
TEST_F(TypedQuiz, RightAlmostRightWrongAndEmpty) {
  const auto upTo = [this](int step) {
    press(key::F3);
    answer("die Kappe");
    if (step >= 2) {
      press(key::Enter);  // the proposed "Hab ich gewusst"
      answer("die Schirmmutze");
    }
    if (step >= 3) {
      alt('h');  // "Hab ich gewusst", against the proposal
      answer("der Hut");
    }
    if (step >= 4) {
      press(key::Enter);  // the proposed "Nicht gewusst"
      answer("   ");
    }
    if (step >= 5) press(key::Enter);
  };

  upTo(1);
  EXPECT_FALSE(run());
  EXPECT_EQ(text(SolutionRow, TextCol, 45), Field(Solution, 45)) << dump();
  EXPECT_EQ(attr(SolutionRow, TextCol), 0xF0) << "the input line is gone\n" << dump();
  EXPECT_EQ(text(AnswerRow, TextCol, 20), Field("die Kappe", 20)) << dump();
  EXPECT_EQ(marks(20), std::string(20, ' ')) << dump();
  EXPECT_EQ(text(VerdictRow, TextCol, 30), Field("Richtig.", 30)) << dump();
  EXPECT_TRUE(focusOn(KnownCol)) << dump();

  upTo(2);
  EXPECT_FALSE(run());
  EXPECT_EQ(text(AnswerRow, TextCol, 20), Field("die Schirmmutze", 20)) << dump();
  EXPECT_EQ(marks(20), "           ^        ") << dump();
  EXPECT_EQ(text(VerdictRow, TextCol, 30), Field("Fast richtig: Akzent fehlt", 30)) << dump();
  EXPECT_TRUE(focusOn(NotKnownCol)) << dump();
  EXPECT_FALSE(focusOn(KnownCol)) << dump();

  upTo(3);
  EXPECT_FALSE(run());
  EXPECT_EQ(scoreLine(), Field("Von  2 Vokabeln haben Sie  2 gewusst.", 40)) << dump();
  EXPECT_EQ(text(AnswerRow, TextCol, 20), Field("der Hut__", 20)) << dump();
  EXPECT_EQ(marks(20), " ^^ ^^^^^           ") << "against \"die Kappe\"\n" << dump();
  EXPECT_EQ(text(VerdictRow, TextCol, 30), Field("Leider falsch.", 30)) << dump();
  EXPECT_TRUE(focusOn(NotKnownCol)) << dump();

  upTo(4);
  EXPECT_FALSE(run());
  EXPECT_EQ(scoreLine(), Field("Von  3 Vokabeln haben Sie  2 gewusst.", 40)) << dump();
  EXPECT_EQ(text(SolutionRow, TextCol, 45), Field(Solution, 45)) << dump();
  EXPECT_EQ(text(AnswerRow, TextCol, 63), std::string(63, ' ')) << dump();
  EXPECT_EQ(marks(63), std::string(63, ' ')) << "the last marks are cleared\n" << dump();
  EXPECT_EQ(text(VerdictRow, TextCol, 63), std::string(63, ' ')) << dump();
  EXPECT_TRUE(focusOn(NotKnownCol)) << dump();

  upTo(5);
  EXPECT_FALSE(run());
  EXPECT_TRUE(contains("Fertig! Sie haben 50% der Vokabeln gewusst.")) << dump();
}

// F1 and Esc keep their meaning while the answer is typed; a letter the
// terminal sends as UTF-8 arrives as the code page's letter, one the code
// page lacks is refused with the toolkit's tone, as in the editor.
TEST_F(TypedQuiz, HelpEscAndLettersFromTheTerminal) {
  writeHelpFile("LEXIKANT.HLP", {"Abfragen"});
  press(key::F3);
  typeUtf8("die SchirmЖmütze");
  press(key::F1);
  press(key::Esc);  // the help window
  press(key::Enter);
  EXPECT_FALSE(run());
  EXPECT_TRUE(AnyFrameContains(console, HelpPageLine("LEXIKANT.HLP", "Abfragen")));
  EXPECT_EQ(text(AnswerRow, TextCol, 20), Field(Solution.substr(0, 15), 20)) << dump();
  EXPECT_EQ(text(VerdictRow, TextCol, 10), "Richtig.  ") << dump();
  EXPECT_EQ(std::count(speaker.tones.begin(), speaker.tones.end(), tui::ErrorTone), 1);

  press(key::F3);
  type("die");
  press(key::Esc);
  EXPECT_FALSE(run());
  EXPECT_TRUE(ShowsBareDesktop(tui::KIT_Screen())) << dump();
}

}  // namespace
}  // namespace trainer_test
