// Where a screen reader reads: after every frame the caret stands on what
// matters on the screen, whether the cursor is shown or not.
#include <gtest/gtest.h>

#include <functional>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "trainer_fixture.h"

namespace trainer_test {
namespace {

namespace key = pc::key;

class ReadingPlace : public TrainerFixture {
 protected:
  // The text at the caret's place in the last frame, `len` cells long.
  std::string read(int len) const {
    const pc::Cursor& c = console.screen().cursor;
    const int row = c.visible ? c.row : c.readRow;
    const int col = c.visible ? c.col : c.readCol;
    if (!pc::Screen::inside(row, col)) return "(nowhere)";
    return text(row + 1, col + 1, len);
  }
};

struct Case {
  const char* screen;
  std::function<void(ReadingPlace&)> keys;
  std::string reads;  // cp437
};

TEST_F(ReadingPlace, TheCaretStandsWhereTheScreenIsRead) {
  const Case cases[] = {
      {"menu bar", [](ReadingPlace&) {}, "Programm"},
      {"pull-down", [](ReadingPlace& s) { s.alt('v'); }, "Einstellungen"},
      {"pull-down after Down", [](ReadingPlace& s) { s.alt('v'), s.press(key::Down); }, "Lernen"},
      {"quiz question", [](ReadingPlace& s) { s.press(key::F3); }, "Fremdwort "},
      {"quiz solution", [](ReadingPlace& s) { s.press(key::F3), s.press(key::Enter); },
       "\x9A"
       "bersetzung "},
      {"learn mode", [](ReadingPlace& s) { s.press(key::F2); }, "Fremdwort "},
      {"message box", [](ReadingPlace& s) { s.alt('p'), s.press(key::Char('e')); }, "Soll Lexikant wirklich"},
      {"dialog", [](ReadingPlace& s) { s.alt('v'), s.press(key::Char('e')); }, "von Block"},
      {"list", [](ReadingPlace& s) { s.alt('v'), s.press(key::Char('i')), s.press(key::Down); },
       "Fremdwort 2"},
      {"help", [](ReadingPlace& s) { s.press(key::F1); },
       "Vokabelbl\x94"
       "cke"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    console.queue.clear();
    console.frames.clear();
    writeVocabulary(3);
    c.keys(*this);
    run();
    const std::string got = read(static_cast<int>(c.reads.size()));
    EXPECT_EQ(got, c.reads) << dump();
  }
}

}  // namespace
}  // namespace trainer_test
