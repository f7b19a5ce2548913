/*
 * Translates between a test's 1-based rows and columns and the toolkit's 0-based screen, and
 * queues mouse input on the scripted console. The text helpers build on each other: contains() and
 * dump() go through row(), which goes through text().
 */
#include "support/scenario.h"

#include "tui/kit.h"

namespace test {

Scenario::Scenario() { tui::KIT_Init(console, clock, speaker); }

std::string Scenario::text(int row, int col, int len) const {
  return tui::KIT_Screen().text(row - 1, col - 1, len);
}

int Scenario::attr(int row, int col) const { return tui::KIT_Screen().cell(row - 1, col - 1).attr; }

std::string Scenario::row(int r) const { return text(r, 1, pc::ScreenCols); }

// Searches row by row, so text that runs on into the next row is not found.
bool Scenario::contains(std::string_view cp437) const {
  for (int r = 1; r <= pc::ScreenRows; ++r)
    if (row(r).find(cp437) != std::string::npos) return true;
  return false;
}

std::string Scenario::dump() const {
  std::string out = "\n";
  for (int r = 1; r <= pc::ScreenRows; ++r) {
    const std::string number = std::to_string(r);
    // Pads the number to three characters so that the rows line up: 7 takes two blanks, 12 takes
    // one.
    out += std::string(3 - number.size(), ' ') + number + " |" + pc::Cp437ToUtf8Glyphs(row(r)) + "|\n";
  }
  return out;
}

void Scenario::drag(int fromRow, int fromCol, int toRow, int toCol) {
  console.mouse(pc::MouseAction::Press, fromRow, fromCol);
  console.mouse(pc::MouseAction::Drag, toRow, toCol);
  console.mouse(pc::MouseAction::Release, toRow, toCol);
}

// Exceptions of other types pass through to the test.
bool Scenario::run(const std::function<void()>& code) {
  try {
    code();
  } catch (const pc::ScriptExhausted&) {
    return true;
  }
  return false;
}

}  // namespace test
