// A runtime error inside a feature: the handler's message, then the next pass
// of the main loop with nothing of the feature left on the screen, or the
// end of the program.
#include <gtest/gtest.h>

#include "dos/runtime_error.h"
#include "pc/keys.h"
#include "spine_screen.h"
#include "trainer/trainer.h"
#include "trainer_fixture.h"
#include "tui/kit.h"

namespace trainer_test {
namespace {

namespace key = pc::key;

class MainLoopErrors : public TrainerFixture {
 protected:
  void SetUp() override { writeVocabulary(3); }

  // Learn mode's print button, with the printer failing at once.
  void printInLearnModeFailingWith(int code) {
    printer().failOn(1, code);
    press(key::F2);
    press(key::Alt('d'));
    press(key::Enter);  // OK in the error box
  }
};

TEST_F(MainLoopErrors, AbandonedFeatureLeavesNothingOpen) {
  printInLearnModeFailingWith(dos::err::PermissionDenied);
  EXPECT_FALSE(run());
  EXPECT_TRUE(AnyFrameContains(console, " Lernen "));
  EXPECT_TRUE(AnyFrameContains(console, "Dateizugriff verweigert"));
  EXPECT_EQ(tui::KIT_WindowDepth(), 0);
  EXPECT_TRUE(ShowsBareDesktop(tui::KIT_Screen())) << dump();
  EXPECT_EQ(row(25), MainStatusRow(" 1- 1")) << dump();
}

TEST_F(MainLoopErrors, AnErrorThatEndsTheProgramGoesThroughShutDown) {
  printInLearnModeFailingWith(dos::err::DiskMediaError);
  EXPECT_EQ(run(), trainer::ErrorEndStatus);  // a failed run, not a normal end
  EXPECT_TRUE(AnyFrameContains(console, "Speichermedium defekt"));
  EXPECT_FALSE(trainer::State().DataFile.isOpen());
  EXPECT_EQ(row(12), std::string(80, ' '));
  EXPECT_EQ(attr(12, 40), 0x07);
}

}  // namespace
}  // namespace trainer_test
