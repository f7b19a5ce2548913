// Editing inside an input line and what the caller's variable holds after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/composition.h"
#include "support/scenario.h"
#include "tui/kit.h"

namespace {

namespace k = pc::key;

// The result is dereferenced without a check, so pass only marks that have an accent key of their
// own.
std::uint16_t Accent(char32_t mark) { return *pc::CombiningAccentKey(mark); }

// Screen positions count from 1 and add up: the field starts at row 4 + 3 = 7, column 6 + 5 = 11,
// and its 8 cells end at column 18.
constexpr int WinRow = 4, WinCol = 6, FieldRow = 3, FieldCol = 5, Width = 8;

// A window with the input line as control 1 and the OK button as control 2. The dialog writes
// edits back into `text`, so a Line has to stay where it was built while the dialog runs.
struct Line {
  test::Scenario s;
  std::string text;
  explicit Line(std::string initial) : text(std::move(initial)) {
    int row = WinRow, col = WinCol;
    tui::KIT_WinOpen(row, col, 10, 30, " Eingabe ", 0);
    tui::KIT_InputLine(2, 5, "^Wort:", FieldRow, FieldCol, Width, text);
    tui::KIT_Button(6, 5, " ^OK ");
  }
  // Reads the field's cells from the screen, padding blanks included, so it can differ from
  // `text`.
  std::string field() const { return s.text(WinRow + FieldRow, WinCol + FieldCol, Width); }
};

// One editing sequence. `result` is what the variable holds after the run, when blanks at both
// ends are already dropped.
struct EditCase {
  std::string name;
  std::string initial;
  std::vector<std::uint16_t> keys;  // before the Enter that leaves the field
  std::string result;
};

// The cursor starts behind the initial text, which is why cases that edit the front press Home
// first. With Width 8, the ninth typed character is lost.
TEST(InputLine, EditingKeys) {
  const std::vector<EditCase> cases = {
      {"typing appends at the end", "abc", {k::Char('d'), k::Char('e')}, "abcde"},
      {"Home then type inserts in front", "abc", {k::Home, k::Char('x')}, "xabc"},
      {"Insert switches to overwrite", "abc", {k::Home, k::Insert, k::Char('X'), k::Char('Y')}, "XYc"},
      {"Insert twice inserts again", "abc", {k::Home, k::Insert, k::Insert, k::Char('X')}, "Xabc"},
      {"Backspace at the end", "abc", {k::Backspace}, "ab"},
      {"Backspace at the start does nothing", "abc", {k::Home, k::Backspace}, "abc"},
      {"Delete at the start", "abc", {k::Home, k::Delete}, "bc"},
      {"Left then Backspace", "abcd", {k::Left, k::Backspace}, "abd"},
      {"Home, Right, Delete", "abcd", {k::Home, k::Right, k::Delete}, "acd"},
      {"End after Home goes behind the text", "ab", {k::Home, k::End, k::Char('c')}, "abc"},
      {"typing is limited to the width",
       "",
       {k::Char('1'), k::Char('2'), k::Char('3'), k::Char('4'), k::Char('5'), k::Char('6'), k::Char('7'),
        k::Char('8'), k::Char('9')},
       "12345678"},
      {"a full field takes no insert", "abcdefgh", {k::Home, k::Char('x')}, "abcdefgh"},
      // The cursor stands behind a full field, so Backspace takes the last
      // character and not the one before it.
      {"Backspace after filling the field",
       "",
       {k::Char('1'), k::Char('2'), k::Char('3'), k::Char('4'), k::Char('5'), k::Char('6'), k::Char('7'),
        k::Char('8'), k::Backspace},
       "1234567"},
      {"Backspace behind a full field", "abcdefgh", {k::Home, k::End, k::Backspace}, "abcdefg"},
      {"Delete and overwrite behind a full field change nothing",
       "abcdefgh",
       {k::End, k::Delete, k::Insert, k::Char('x')},
       "abcdefgh"},
      {"a full field can be overwritten", "abcdefgh", {k::Home, k::Insert, k::Char('x')}, "xbcdefgh"},
      {"leading and trailing blanks are dropped", "  ab  ", {}, "ab"},
      {"blanks typed in front are dropped", "abc", {k::Home, k::Char(' '), k::Char(' ')}, "abc"},
      {"an all-blank entry gives empty text", "ab", {k::Backspace, k::Backspace, k::Char(' ')}, ""},
      {"German letters are typed as they are", "", {k::Char(0x84), k::Char(0xE1)}, "\x84\xE1"},
      {"an accent sent after its letter joins it",
       "",
       {k::Char('e'), Accent(0x0301), k::Char('n'), Accent(0x0303), k::Char('c'), Accent(0x0327)},
       "\x82\xA4\x87"},
      {"an accent joins the letter before the cursor",
       "ae",
       {k::Left, Accent(0x0302)},
       "\x83"
       "e"},
      {"an accent with no letter to join changes nothing",
       "q",
       {k::Home, Accent(0x0301), k::End, Accent(0x0301)},
       "q"},
      {"a letter cp437 lacks is spelt plainly, as when typed whole", "o", {Accent(0x030B)}, "o"},
  };
  for (const EditCase& c : cases) {
    // A fresh dialog for each case, so the cursor and a switched Insert mode can't carry over.
    Line line(c.initial);
    for (auto key : c.keys) line.s.press(key);
    line.s.press(k::Enter);
    EXPECT_EQ(tui::KIT_DialogRun(), 1) << c.name;
    EXPECT_EQ(tui::KIT_LastKey(), k::Enter) << c.name;
    EXPECT_EQ(line.text, c.result) << c.name;
  }
}

TEST(InputLine, ShowsTheVariableBlankPadded) {
  // The constructor alone has drawn the field; no run is needed for this first check.
  Line line("abc");
  EXPECT_EQ(line.field(), "abc     ");
  EXPECT_EQ(line.s.text(WinRow + 2, WinCol + 5, 5), "Wort:");
  // A changed variable shows at the next run.
  line.text = "neu";
  // True means the run was still waiting for a key, so the screen is seen with the field in focus.
  ASSERT_TRUE(line.s.run([] { tui::KIT_DialogRun(); }));
  EXPECT_EQ(line.field(), "neu     ");
  const pc::Cursor cursor = tui::KIT_Screen().cursor;
  EXPECT_TRUE(cursor.visible);
  EXPECT_EQ(cursor.row + 1, WinRow + FieldRow);
  // The screen's cursor counts from 0, hence the + 1. It stands behind the three letters of "neu",
  // at column 6 + 5 + 3 = 14.
  EXPECT_EQ(cursor.col + 1, WinCol + FieldCol + 3);
}

TEST(InputLine, EdgesOfTheFieldLeaveIt) {
  // Left at the first cell leaves backward, Right at the last forward.
  {
    Line line("abc");
    line.s.press(k::Home);
    line.s.press(k::Left);
    EXPECT_EQ(tui::KIT_DialogRun(), 1);
    EXPECT_EQ(tui::KIT_LastKey(), k::Enter);
    // Esc ends the next run at once and so reveals which control has the focus.
    line.s.press(k::Esc);
    EXPECT_EQ(tui::KIT_DialogRun(), 2);  // back from 1 wraps to the button
  }
  {
    Line line("abc");
    line.s.press(k::Home);
    // Seven Rights go from the first cell to the eighth without leaving; F2 then ends the run
    // under its own code, where leaving would report Enter.
    for (int i = 1; i < Width; ++i) line.s.press(k::Right);
    line.s.press(k::F2);
    EXPECT_EQ(tui::KIT_DialogRun(), 1);
    EXPECT_EQ(tui::KIT_LastKey(), k::F2) << "still inside before the last cell";
    line.s.press(k::End);
    // End puts the cursor behind "abc", on the fourth cell. Four Rights reach the eighth and the
    // fifth leaves, so the empty queue below shows that none was left over.
    for (int i = 3; i < Width; ++i) line.s.press(k::Right);
    EXPECT_EQ(tui::KIT_DialogRun(), 1);
    EXPECT_EQ(tui::KIT_LastKey(), k::Enter);
    EXPECT_TRUE(line.s.console.queue.empty());
    line.s.press(k::Esc);
    EXPECT_EQ(tui::KIT_DialogRun(), 2);
  }
}

// The run reports the button, not the field, yet the edit must be stored: "  xab" arrives trimmed
// as "xab".
TEST(InputLine, TextIsKeptWhenFocusLeavesByMouseOrAlt) {
  const struct {
    std::string name;
    bool byMouse;
  } cases[] = {{"mouse", true}, {"Alt", false}};
  for (const auto& c : cases) {
    Line line("ab");
    line.s.press(k::Home);
    line.s.type("  x");
    if (c.byMouse)
      line.s.click(WinRow + 6, WinCol + 6);
    else
      line.s.alt('O');
    EXPECT_EQ(tui::KIT_DialogRun(), 2) << c.name;
    EXPECT_EQ(tui::KIT_LastKey(), k::Enter) << c.name;
    EXPECT_EQ(line.text, "xab") << c.name;
  }
}

// Esc is among these keys: it ends the run but doesn't take back what was typed.
TEST(InputLine, OtherKeysEndTheRunWithTheEditedText) {
  for (const std::uint16_t key : {k::Esc, k::F1, k::PgUp}) {
    Line line("ab");
    line.s.type("c");
    line.s.press(key);
    EXPECT_EQ(tui::KIT_DialogRun(), 1);
    EXPECT_EQ(tui::KIT_LastKey(), key);
    EXPECT_EQ(line.text, "abc");
  }
}

// Only the first 8 of 12 characters fit on screen. Leaving without an edit must not write that
// shortened view back.
TEST(InputLine, LongerVariableIsNotCutUnlessEdited) {
  Line line("abcdefghijkl");
  EXPECT_EQ(line.field(), "abcdefgh");
  line.s.press(k::Esc);
  tui::KIT_DialogRun();
  EXPECT_EQ(line.text, "abcdefghijkl");
}

TEST(InputLine, ClickPlacesTheCursor) {
  Line line("abcdef");
  // The third cell holds "c", so the X goes in front of it. The click doesn't end the run; the
  // typing and Enter belong to the same one.
  line.s.click(WinRow + FieldRow, WinCol + FieldCol + 2);
  line.s.type("X");
  line.s.press(k::Enter);
  tui::KIT_DialogRun();
  EXPECT_EQ(line.text, "abXcdef");
}

}  // namespace
