// The read-me viewer scrolled on a VT100, whose entry has a scroll region
// but no inserted or deleted lines: no row may come out wrong.
#include <gtest/gtest.h>

#include "installer/install.h"
#include "installer_scenario.h"
#include "pc/keys.h"
#include "pc/terminal_description.h"
#include "pc/terminal_renderer.h"
#include "support/entry_terminal.h"

namespace installer_test {
namespace {

namespace k = pc::key;

TEST(ReadMeOnVt100, ThirtyDownsLeaveNoWrongRow) {
  InstallerScenario s;
  std::string readMe;
  for (int i = 1; i <= 120; ++i) readMe += test::VariedLine(i, 20 + i % 50) + "\r\n";
  s.writeHostFile(s.host("c/DISK/READ.ME"), readMe);
  for (int i = 0; i < 3; ++i) s.press(k::Enter);  // up to the final menu
  s.press(k::Tab);
  s.press(k::Enter);  // "READ.ME lesen"
  for (int i = 0; i < 30; ++i) s.press(k::Down);
  ASSERT_TRUE(s.runInstaller());
  ASSERT_NE(s.text(1, 1, 80).find("READ.ME"), std::string::npos) << s.dump();
  const auto vt100 = pc::TerminfoDescription("vt100");
  ASSERT_TRUE(vt100.has_value());
  pc::TerminalRenderer renderer(*vt100, true);
  const test::Replay replay = test::ReplayFrames(s.console.frames, renderer, *vt100);
  EXPECT_EQ(replay.problem, "");
  EXPECT_EQ(replay.worst(), 0);
  // The rows were moved by the terminal, in its scroll region.
  EXPECT_GT(replay.scrolledFrames, 3);
  // Before, the rows moved by inserted and deleted lines came out wrong on
  // a terminal without them.
  const test::Replay before = test::ReplayAnsiWithoutLineInsertion(s.console.frames);
  EXPECT_GT(before.worst(), 0);
}

}  // namespace
}  // namespace installer_test
