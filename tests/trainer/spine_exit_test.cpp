// The exit question and ShutDown: Ja ends through the one door, everything
// else goes back to the menu; a page begun by learn-mode printing is ejected.
#include <gtest/gtest.h>

#include <vector>

#include "dos/runtime_error.h"
#include "pc/keys.h"
#include "spine_screen.h"
#include "trainer/program_menu.h"
#include "trainer/trainer.h"
#include "trainer_fixture.h"
#include "tui/kit.h"

namespace trainer_test {
namespace {

namespace key = pc::key;

// Runs the exit question in two ways: from the whole trainer with scripted keys, and by calling
// trainer::ExitQuestion directly with chosen printing flags. Keys are queued before the run, and
// the result is then read from the final screen, the recorded frames and the printer's bytes. A
// full run reports its end through run() and ended(), a direct call through the ProgramEnded
// exception.
const std::string Question = "Soll Lexikant wirklich beendet werden ?";

class ExitQuestion : public TrainerFixture {
 protected:
  void SetUp() override {
    // 44 records are one more than a block of 43 holds, so the menu's status line must read " 1-
    // 2" after the question.
    writeVocabulary(44);
    writeHelpFile("LX.HLP", {"ende"});
    writeHelpFile("LEXIKANT.HLP", {"ende"});
  }

  // The question asked directly, as the main loop does, with the printing
  // flags learn mode would have left.
  bool askDirectly(int headerDone, int pending) {
    // Both flags are globals of the trainer, so they are set on each call and nothing carries over
    // from an earlier case.
    trainer::LearnPrintHeaderDone = static_cast<std::int16_t>(headerDone);
    trainer::LearnPrintPending = static_cast<std::int16_t>(pending);
    bool ended = false;
    run([&] {
      // ProgramEnded is caught inside the callback, so it never reaches the scenario's run; if
      // ExitQuestion returns normally, ended stays false.
      try {
        trainer::ExitQuestion();
      } catch (const trainer::ProgramEnded&) {
        ended = true;
      }
    });
    return ended;
  }
};

TEST_F(ExitQuestion, EscAsksTheQuestion) {
  press(key::Esc);
  EXPECT_FALSE(run());
  EXPECT_TRUE(contains(Question)) << dump();
  EXPECT_TRUE(contains(" Frage ")) << dump();
  EXPECT_EQ(row(25).substr(0, 25), " Bitte Frage beantworten ") << dump();
}

TEST_F(ExitQuestion, AnswersOtherThanJaGoBackToTheMenu) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;
    bool showsHelp;
  };
  const Case cases[] = {
      {"Nein", {key::Esc, key::Alt('n')}, false},
      {"Esc", {key::Esc, key::Esc}, false},
      {"Hilfe by F1", {key::Esc, key::F1, key::Esc}, true},
      {"Hilfe by Alt+H", {key::Esc, key::Alt('h'), key::Esc}, true},
      {"Ende item, Nein", {key::Alt('p'), key::Char('e'), key::Alt('n')}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tui::KIT_Init(console, clock, speaker);
    // Frames pile up across runs. Without clearing them, a help page shown in an earlier case
    // would count for this one.
    console.frames.clear();
    for (const std::uint16_t k : c.keys) press(k);
    EXPECT_FALSE(run());
    EXPECT_FALSE(ended());
    EXPECT_TRUE(AnyFrameContains(console, Question));
    // Checked in both directions: the page must appear for the two help cases and must stay away
    // for the others. The page line names LX.HLP, so the same topic from LEXIKANT.HLP would not
    // pass.
    EXPECT_EQ(AnyFrameContains(console, HelpPageLine("LX.HLP", "ende")), c.showsHelp);
    EXPECT_FALSE(contains(Question)) << dump();  // not asked again
    EXPECT_EQ(row(25), MainStatusRow(" 1- 2")) << dump();
    EXPECT_TRUE(ShowsBareDesktop(tui::KIT_Screen())) << dump();
  }
}

TEST_F(ExitQuestion, JaEndsThroughShutDown) {
  for (const auto& keys : {std::vector<std::uint16_t>{key::Esc, key::Alt('j')},
                           std::vector<std::uint16_t>{key::Alt('p'), key::Char('e'), key::Enter}}) {
    tui::KIT_Init(console, clock, speaker);
    for (const std::uint16_t k : keys) press(k);
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(ended());
    EXPECT_FALSE(trainer::State().DataFile.isOpen());
    for (int r = 1; r <= pc::ScreenRows; ++r) {
      EXPECT_EQ(row(r), std::string(80, ' ')) << dump();
      // ASSERT stops at the first wrong cell instead of reporting a failure for each cell of the
      // screen.
      for (int c = 1; c <= pc::ScreenCols; ++c) ASSERT_EQ(attr(r, c), 0x07) << r << "," << c;
    }
    EXPECT_TRUE(printer().bytes.empty());  // nothing was printed, nothing to eject
  }
}

TEST_F(ExitQuestion, FormFeedOnlyAfterALearnPrint) {
  struct Case {
    int headerDone, pending;
    const char* printed;
  };
  // All four flag combinations; only 1,1 may send the form feed.
  for (const Case c : {Case{0, 0, ""}, Case{1, 0, ""}, Case{0, 1, ""}, Case{1, 1, "\f"}}) {
    SCOPED_TRACE(std::to_string(c.headerDone) + "," + std::to_string(c.pending));
    printer().bytes.clear();
    press(key::Alt('j'));
    EXPECT_TRUE(askDirectly(c.headerDone, c.pending));
    EXPECT_EQ(printer().bytes, c.printed);
  }
  // Nein sends nothing either.
  printer().bytes.clear();
  // Uses the flags that do eject after Ja, so the empty output is due to the answer alone.
  press(key::Alt('n'));
  EXPECT_FALSE(askDirectly(1, 1));
  EXPECT_EQ(printer().bytes, "");
}

TEST_F(ExitQuestion, PrinterFailureAtTheEjectStillEnds) {
  // Both flags are set below so that an eject is attempted and meets this failure.
  printer().failOn(1, dos::err::DeviceFault);
  press(key::Alt('j'));
  press(key::Enter);  // OK in the error box
  EXPECT_TRUE(askDirectly(1, 1));
  EXPECT_TRUE(AnyFrameContains(console, "Ihr Drucker ist nicht bereit"));
  EXPECT_EQ(printer().bytes, "");
}

}  // namespace
}  // namespace trainer_test
