// Where a screen reader that follows the cursor reads: on every screen of
// the trainer the last frame leaves the cursor on what matters there, and
// a hidden cursor stays hidden.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "trainer_fixture.h"

namespace trainer_test {
namespace {

namespace key = pc::key;

struct ReadingCase {
  const char* screen;
  std::vector<std::uint16_t> keys;
  int row, col;       // 1-based, where the cursor stands
  std::string reads;  // the text from there (UTF-8)
  bool shown;         // the cursor's visibility, as before
};

// The quiz window (21 x 66 at row 3, column 8) asks in row 6 from column 10
// and shows the solution two rows below; learn mode's window, a row lower,
// shows the first side in row 7. The list's text starts at row 6, column 7;
// the help page's first link is "Vokabelblöcke".
const std::vector<ReadingCase> Cases = {
    {"menu bar", {}, 1, 17, "Programm", false},
    {"menu bar, title moved", {key::Right}, 1, 29, "Vokabeln", false},
    {"pull-down", {key::Alt('v')}, 3, 30, "Einstellungen", false},
    {"pull-down, item moved", {key::Alt('v'), key::Down, key::Down}, 6, 30, "Abfragen", false},
    {"learn mode", {key::F2}, 7, 10, "Fremdwort 1", false},
    {"learn mode, next pair", {key::F2, key::Enter}, 7, 10, "Fremdwort 2", false},
    {"learn mode, focus moved", {key::F2, key::Tab}, 12, 20, "Zurück", false},
    {"quiz, question", {key::F3}, 6, 10, "Fremdwort ", false},
    {"quiz, solution", {key::F3, key::Enter}, 8, 10, "Übersetzung ", false},
    {"quiz, next question", {key::F3, key::Enter, key::Enter}, 6, 10, "Fremdwort ", false},
    {"quiz, focus moved", {key::F3, key::Enter, key::Tab}, 14, 48, "Nicht gewusst", false},
    {"message box", {key::Esc}, 11, 23, "Soll Lexikant wirklich beendet werden ?", false},
    {"message box, focus moved", {key::Esc, key::Tab}, 14, 38, "Nein", false},
    {"dialog, list field", {key::Alt('v'), key::Char('e')}, 8, 31, " 1", false},
    {"dialog, button", {key::Alt('v'), key::Char('e'), key::Alt('f')}, 15, 25, "Fremd/Dt.", false},
    {"dialog, input line", {key::F4, key::Char('a'), key::Char('b')}, 10, 35, " ", true},
    {"list", {key::Alt('v'), key::Char('i'), key::Down}, 7, 7, "Fremdwort 2", true},
    {"help window", {key::F1}, 9, 32, "Vokabelblöcke", true},
};

class ReadingPlace : public TrainerFixture, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(ReadingPlace, TheCursorStandsOnWhatMattersThere) {
  const ReadingCase& c = GetParam();
  writeVocabulary(3);
  for (const std::uint16_t k : c.keys) press(k);
  EXPECT_FALSE(run());
  const pc::Screen& frame = console.screen();
  const std::string reads = pc::Utf8ToCp437(c.reads).value();
  EXPECT_EQ(frame.cursor.visible, c.shown);
  EXPECT_TRUE(frame.cursor.visible || frame.cursor.placed);
  EXPECT_EQ(frame.cursor.row + 1, c.row) << dump();
  EXPECT_EQ(frame.cursor.col + 1, c.col) << dump();
  EXPECT_EQ(frame.text(frame.cursor.row, frame.cursor.col, static_cast<int>(reads.size())), reads) << dump();
}

std::string CaseName(const ::testing::TestParamInfo<ReadingCase>& info) {
  std::string name;
  for (const char ch : std::string(info.param.screen)) {
    if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    if (ch == ' ' || ch == '-') name += '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Screens, ReadingPlace, ::testing::ValuesIn(Cases), CaseName);

}  // namespace
}  // namespace trainer_test
