// The packed lines come back byte for byte, whatever they hold.
#include "tui/line_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Awkward() {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  return {
      "",
      " ",
      "  ",
      "   ",
      std::string(300, ' '),  // longer than one run
      "a" + std::string(31, ' ') + "b" + std::string(44, ' '),
      std::string("\x1f\x1f \x1f   \x1f", 9),  // the run marker itself
      std::string(36, '\0'),
      everyByte,
      std::string(200, 'x'),    // a length in two groups
      std::string(70000, 'y'),  // longer than a block
  };
}

TEST(LineStore, GivesBackEveryLineAsPutIn) {
  tui::LineStore store;
  const std::vector<std::string> lines = Awkward();
  // Many rounds, so lines run from one block into the next.
  for (int round = 0; round < 20; ++round)
    for (const std::string& line : lines) store.push_back(line);
  ASSERT_EQ(store.size(), lines.size() * 20);
  for (std::size_t i = 0; i < store.size(); ++i) ASSERT_EQ(store[i], lines[i % lines.size()]) << i;
  EXPECT_TRUE(store.lineEmpty(0));
  EXPECT_FALSE(store.lineEmpty(1));
}

TEST(LineStore, SetResizeAndClear) {
  tui::LineStore store;
  store.push_back("Suchbegriff: X");
  store.push_back("hit");
  store.resize(5);
  store.set(0, "Suchbegriff: X ( 1 mal gefunden)");
  EXPECT_EQ(store.front(), "Suchbegriff: X ( 1 mal gefunden)");
  EXPECT_EQ(store[1], "hit");
  EXPECT_EQ(store.back(), "");
  EXPECT_TRUE(store.lineEmpty(4));
  store.resize(2);
  EXPECT_EQ(store.size(), 2u);
  EXPECT_THROW(store[2], std::out_of_range);
  store.clear();
  EXPECT_TRUE(store.empty());
  store.push_back("again");
  EXPECT_EQ(store[0], "again");
}

}  // namespace
