// A burst of keys, all waiting before the program reads the first: the list
// shows one frame at its end, the same as the keys typed one by one leave.
#include <gtest/gtest.h>

#include <vector>

#include "list_fixture.h"
#include "tui/kit.h"

namespace trainer_test {
namespace {

namespace key = pc::key;

class ListBurst : public ListScenario {
 protected:
  // A fresh toolkit and no frames yet, so that each run starts alike.
  void restart() {
    console.frames.clear();
    console.queue.clear();
    console.typedAhead = 0;
    tui::KIT_Init(console, clock, speaker);
  }
};

TEST_F(ListBurst, EndsInOneFrameEqualToTheKeysOneByOne) {
  writeVocabulary(300);
  std::vector<std::uint16_t> burst(120, key::Down);
  burst.insert(burst.end(), {key::PgDn, key::Up, key::Right, key::Right, key::End});

  restart();
  openList();
  EXPECT_FALSE(run());
  const std::size_t framesBeforeBurst = console.frames.size();

  restart();
  openList();
  for (const std::uint16_t k : burst) press(k);
  EXPECT_FALSE(run());
  const pc::Screen oneByOne = console.screen();
  ASSERT_GT(console.frames.size(), framesBeforeBurst + 100);  // a frame per key

  restart();
  openList();
  for (const std::uint16_t k : burst) press(k);
  console.typedAhead = burst.size();
  EXPECT_FALSE(run());
  EXPECT_EQ(console.frames.size(), framesBeforeBurst + 1);
  EXPECT_TRUE(console.screen() == oneByOne) << dump();
  // Line 131 under the cursor, ten rows into the view, scrolled right to
  // the end of the line.
  EXPECT_EQ(listRow(0), Padded(ListLineOf(122).substr(10), ListVisibleCols)) << dump();
  EXPECT_EQ(cursorRow(), ListTextTop + 9);
}

}  // namespace
}  // namespace trainer_test
