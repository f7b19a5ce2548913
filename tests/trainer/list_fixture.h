#pragma once
// The list window as the user meets it: 20 x 74 at row 3, column 4 until it
// is dragged, the list box inside at row 5, column 5, 13 x 72, so the text
// stands in rows 6 to 16 from column 7, 68 columns wide.
#include <string>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "spine_screen.h"
#include "trainer_fixture.h"
#include "vocab/vocabulary.h"

namespace trainer_test {

constexpr int ListTop = 3, ListLeft = 4;
constexpr int ListTextTop = ListTop + 3, ListTextLeft = ListLeft + 3;
constexpr int ListVisibleRows = 11, ListVisibleCols = 68;
constexpr int ListButtonRow = ListTop + 17;

inline std::string Padded(const std::string& text, std::size_t width) {
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  return field;
}

// A list line as stored: the 31-character foreign word, a blank, the
// 45-character translation.
inline std::string StoredLine(const std::string& foreign, const std::string& translation) {
  return Padded(foreign, vocab::ForeignWordWidth) + " " + Padded(translation, vocab::TranslationWidth);
}

// The status line while the list is shown or after printing.
inline std::string ListStatusRow(const std::string& rangeText) {
  return Padded(std::string(49, ' ') + "Modus: F/D  Vokabelblock:" + rangeText, pc::ScreenCols);
}

class ListScenario : public TrainerFixture {
 protected:
  void openList() {
    alt('v');
    press(pc::key::Char('i'));
  }
  static std::string ListLineOf(int n) { return StoredLine(ForeignWordOf(n), TranslationOf(n)); }
  // Text row i of the list as shown (68 columns).
  std::string listRow(int i, int top = ListTextTop, int left = ListTextLeft) const {
    return text(top + i, left, ListVisibleCols);
  }
  int cursorRow() const { return console.screen().cursor.row + 1; }
};

}  // namespace trainer_test
