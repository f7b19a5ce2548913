// The list scrolled on a VT100: its entry has a scroll region but no
// inserted or deleted lines, and the screen must still come out right.
#include <gtest/gtest.h>

#include "list_fixture.h"
#include "pc/terminal_description.h"
#include "pc/terminal_renderer.h"
#include "support/entry_terminal.h"

namespace trainer_test {
namespace {

using pc::key::Down;
using pc::key::PgDn;

class ListOnVt100 : public ListScenario {};

TEST_F(ListOnVt100, DownAndPgDnLeaveNoWrongRow) {
  std::vector<VocabularyPair> pairs;
  for (int n = 1; n <= 60; ++n) pairs.push_back({test::VariedLine(n, 25), test::VariedLine(n + 1000, 35)});
  writeVocabulary(pairs);
  openList();
  for (int i = 0; i < 14; ++i) press(Down);
  press(PgDn);
  press(PgDn);
  EXPECT_FALSE(run());
  const auto vt100 = pc::TerminfoDescription("vt100");
  ASSERT_TRUE(vt100.has_value());
  pc::TerminalRenderer renderer(*vt100, true);
  const test::Replay replay = test::ReplayFrames(console.frames, renderer, *vt100);
  EXPECT_EQ(replay.problem, "");
  EXPECT_EQ(replay.worst(), 0);

  // The rows were moved by the terminal, in its scroll region.
  EXPECT_GT(replay.scrolledFrames, 3);
  // Before, the rows moved by inserted and deleted lines came out wrong on
  // a terminal without them.
  const test::Replay before = test::ReplayAnsiWithoutLineInsertion(console.frames);
  EXPECT_GT(before.worst(), 0);
}

}  // namespace
}  // namespace trainer_test
