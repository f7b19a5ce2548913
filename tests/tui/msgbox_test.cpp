// Message box results per type and key, its look, and the screen it leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "support/scenario.h"
#include "tui/kit.h"

namespace {

namespace k = pc::key;

// One row of the result table: the box type, the keys queued before the box opens, and the number
// it must return. Buttons count from 1, left to right: in a '?' box 1 is Ja, 2 is Nein and 3 is
// Hilfe, while '!' and 'i' boxes have just OK and Hilfe.
struct MsgCase {
  char type;
  std::vector<std::uint16_t> keys;
  int result;
};

std::string Describe(const MsgCase& c) {
  std::string out = std::string("type ") + c.type + " keys";
  for (auto key : c.keys) out += " " + std::to_string(key);
  return out;
}

// The focus starts on button 1 and wraps at both ends: in a '?' box Left gives 3, and ShiftTab
// twice goes 1, 3, 2. Esc answers Nein in a '?' box and OK in the other two; F1 picks Hilfe, which
// is the last button in each type.
TEST(MsgBox, ResultPerTypeAndKey) {
  const std::vector<MsgCase> cases = {
      {'!', {k::Enter}, 1},
      {'!', {k::Right, k::Enter}, 2},
      {'!', {k::Tab, k::Tab, k::Enter}, 1},
      {'!', {k::Esc}, 1},
      {'!', {k::F1}, 2},
      {'!', {k::Alt('O')}, 1},
      {'!', {k::Alt('H')}, 2},
      {'?', {k::Enter}, 1},
      {'?', {k::Right, k::Enter}, 2},
      {'?', {k::Right, k::Right, k::Enter}, 3},
      {'?', {k::Left, k::Enter}, 3},
      {'?', {k::ShiftTab, k::ShiftTab, k::Enter}, 2},
      {'?', {k::Esc}, 2},
      {'?', {k::F1}, 3},
      {'?', {k::Alt('J')}, 1},
      {'?', {k::Alt('N')}, 2},
      {'?', {k::Alt('H')}, 3},
      {'i', {k::Enter}, 1},
      {'i', {k::Right, k::Enter}, 2},
      {'i', {k::Esc}, 1},
      {'i', {k::F1}, 2},
      {'i', {k::Alt('O')}, 1},
      {'i', {k::Alt('H')}, 2},
      // Keys the box does not know change nothing.
      {'?', {k::Char('x'), k::F2, k::Alt('O'), k::Down, k::Enter}, 1},
      {'!', {k::Alt('J'), k::Char(' '), k::Esc}, 1},
      {'!', {k::Char('h'), k::Enter}, 1},
      {'?', {k::Char('n'), k::Char('j'), k::Enter}, 1},
  };
  for (const MsgCase& c : cases) {
    test::Scenario s;
    for (auto key : c.keys) s.press(key);
    EXPECT_EQ(tui::KIT_MsgBox("Zeile eins", "Zeile zwei", c.type), c.result) << Describe(c);
    // An empty queue shows that the box also read the keys it ignores and did not return before
    // the last one.
    EXPECT_TRUE(s.console.queue.empty()) << Describe(c);
  }
}

// Where a button is drawn while the box waits, found on the screen.
std::pair<int, int> ButtonPosition(char type, std::string_view caption) {
  test::Scenario s;
  // Nothing is queued, so the box draws itself, waits and runs out of input. run() is true in that
  // case, and the box is still on the screen to be searched.
  EXPECT_TRUE(s.run([&] { tui::KIT_MsgBox("Eine Zeile", "", type); }));
  for (int r = 1; r <= 25; ++r) {
    const auto at = s.row(r).find(caption);
    // find counts from 0, screen columns from 1.
    if (at != std::string::npos) return {r, static_cast<int>(at) + 1};
  }
  // ADD_FAILURE does not return, unlike FAIL and the ASSERT macros, so it can be used in a
  // function that returns a value.
  ADD_FAILURE() << "no " << caption << s.dump();
  return {0, 0};
}

TEST(MsgBox, MouseClickChoosesButton) {
  const struct {
    char type;
    std::string_view caption;
    int result;
  } cases[] = {
      {'?', " Nein ", 2}, {'?', " Hilfe ", 3}, {'?', "  Ja  ", 1}, {'!', " Hilfe ", 2}, {'i', "  OK  ", 1}};
  for (const auto& c : cases) {
    // The position comes from a box with the same type and text as the one clicked below. Other
    // text could change the size of the box and so move its buttons.
    const auto [row, col] = ButtonPosition(c.type, c.caption);
    test::Scenario s;
    // The captions start with one or two blanks; two columns further on is a letter, such as the e
    // of " Nein ".
    s.click(row, col + 2);
    EXPECT_EQ(tui::KIT_MsgBox("Eine Zeile", "", c.type), c.result) << c.type << " " << c.caption;
  }
}

TEST(MsgBox, ShowsTitleMarkLinesAndButtonsCentred) {
  const struct {
    char type;
    std::string_view title;
    int mark;
    std::string_view buttons;
  } cases[] = {{'!', " Fehler ", 79, "  OK      Hilfe "},
               {'?', " Frage ", 47, "  Ja      Nein     Hilfe "},
               {'i', " Info ", 31, "  OK      Hilfe "}};
  for (const auto& c : cases) {
    test::Scenario s;
    tui::KIT_Desktop(0x17);
    ASSERT_TRUE(s.run([&] { tui::KIT_MsgBox("Soll Lexikant wirklich beendet werden ?", "zweite", c.type); }));
    const std::string dump = s.dump();
    ASSERT_TRUE(s.contains(c.title)) << dump;
    ASSERT_TRUE(s.contains(c.buttons)) << dump;
    int markRow = 0, markCol = 0, lineRow = 0;
    for (int r = 1; r <= 25; ++r) {
      const auto at = s.row(r).find("Soll Lexikant");
      if (at != std::string::npos) lineRow = r;
      // The character alone is not enough: the message itself ends in '?' and contains several
      // 'i'. Character and colour together identify the mark.
      for (int col = 1; col <= 80; ++col)
        if (s.text(r, col, 1)[0] == c.type && s.attr(r, col) == c.mark) markRow = r, markCol = col;
    }
    EXPECT_NE(markRow, 0) << "type mark in its colour" << dump;
    EXPECT_EQ(lineRow, markRow) << dump;
    EXPECT_EQ(s.text(markRow, markCol - 1, 3), std::string(" ") + c.type + " ");
    EXPECT_EQ(s.attr(markRow, markCol - 1), c.mark);
    EXPECT_TRUE(s.contains("zweite"));
    // Centred: as much room left of the box as right of it (within one).
    const std::string titleRow = s.row(markRow - 2);
    // With indexes from 0, left is already the number of pattern cells before the box, while the
    // right side needs 80 - last - 1. A box on indexes 10 to 69 gives 10 and 10.
    const auto left = titleRow.find_first_not_of('\xB1');
    const auto right = 80 - titleRow.find_last_not_of('\xB1') - 1;
    EXPECT_LE(std::abs(static_cast<int>(left) - static_cast<int>(right)), 1) << dump;
  }
}

TEST(MsgBox, RestoresScreenAndReportsKey) {
  test::Scenario s;
  tui::KIT_Desktop(0x17);
  tui::KIT_PutText(12, 30, "darunter");
  // This has to be a copy, because the box draws on the same screen.
  const pc::Screen before = tui::KIT_Screen();
  s.press(k::F1);
  EXPECT_EQ(tui::KIT_MsgBox("Text", "", '!'), 2);
  EXPECT_TRUE(tui::KIT_Screen() == before);
  EXPECT_EQ(tui::KIT_LastKey(), k::F1);
  EXPECT_EQ(tui::KIT_WindowDepth(), 0);
}

TEST(MsgBox, LongLinesWidenTheBoxWithinTheScreen) {
  test::Scenario s;
  const std::string line(60, 'x');
  ASSERT_TRUE(s.run([&] { tui::KIT_MsgBox(line, "", 'i'); }));
  EXPECT_TRUE(s.contains(line)) << s.dump();
}

}  // namespace
