// The rules the dialog loop keeps for every dialog: which keys reach the
// feature's handlers and which end the loop.
#include "tui/dialog_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario.h"
#include "tui/kit.h"

namespace {

namespace k = pc::key;

struct LoopDialog {
  test::Scenario s;
  std::vector<std::string> calls;
  tui::DialogRules rules;

  LoopDialog() {
    tui::KIT_Desktop(0x17);
    int row = 5, col = 10;
    tui::KIT_WinOpen(row, col, 8, 40, " Test ", 0);
    tui::KIT_Button(2, 3, " ^Eins ");
    tui::KIT_Button(2, 15, " ^Zwei ");
    tui::KIT_Button(4, 3, " ^Fertig ");
    tui::KIT_DefaultButton(1);
    rules.beforeRun = [this] { calls.push_back("before"); };
    rules.afterRun = [this] { calls.push_back("after"); };
    rules.onEnter = [this](int control) {
      calls.push_back("enter " + std::to_string(control));
      return control == 3 ? tui::DialogStep::Leave : tui::DialogStep::Stay;
    };
  }
};

TEST(DialogLoop, OnlyEnterReachesTheHandlerAndALeavingHandlerEnds) {
  LoopDialog d;
  d.s.press(k::F2);  // another key: the dialog runs again
  d.s.press(k::F1);  // no help page: F1 is another key
  d.s.alt('Z');      // a hot key reports its button with Enter
  d.s.alt('F');      // the handler leaves
  const tui::DialogEnd end = tui::KIT_DialogLoop(d.rules);
  EXPECT_EQ(end.control, 3);
  EXPECT_EQ(end.key, k::Enter);
  const std::vector<std::string> expected = {"before", "after",   "before", "after", "before",
                                             "after",  "enter 2", "before", "after", "enter 3"};
  EXPECT_EQ(d.calls, expected);
}

TEST(DialogLoop, EscLeavesUnlessTheFeatureAnswersIt) {
  {
    LoopDialog d;
    d.s.press(k::Esc);
    const tui::DialogEnd end = tui::KIT_DialogLoop(d.rules);
    EXPECT_EQ(end.key, k::Esc);
    EXPECT_EQ(end.control, 1);  // the control in focus
  }
  {
    LoopDialog d;
    int escapes = 0;
    d.rules.onEsc = [&] {
      ++escapes;
      return tui::DialogStep::Stay;
    };
    d.s.press(k::Esc);
    d.s.alt('F');
    EXPECT_EQ(tui::KIT_DialogLoop(d.rules).control, 3);
    EXPECT_EQ(escapes, 1);
  }
}

}  // namespace
