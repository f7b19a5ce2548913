// The list window and the printout of the range. The search shows its hits in
// the same window; printing always takes the selected range.
#include "trainer/list_window.h"

#include <algorithm>
#include <cstdint>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "pc/screen.h"
#include "trainer/colors.h"
#include "trainer/error_handler.h"
#include "trainer/menu_items.h"
#include "trainer/printout.h"
#include "trainer/record_pass.h"
#include "trainer/trainer.h"
#include "tui/dialog_loop.h"
#include "tui/kit.h"
#include "tui/text_viewer.h"
#include "vocab/vocabulary.h"

namespace trainer {

namespace {

constexpr int FirstWinRow = 3;
constexpr int FirstWinCol = 4;
constexpr int WinHeight = 20;
constexpr int WinWidth = 74;
// The list's box, from the window's frame corner; the area that reports a
// click on it is placed in the window's own coordinates.
constexpr int BoxTop = 2;
constexpr int BoxLeft = 1;
constexpr int BoxHeight = 13;
constexpr int BoxWidth = 72;
constexpr int AreaRow = 2;
constexpr int AreaCol = 3;
// The three buttons under the box.
constexpr int ButtonRow = 17;
constexpr int PrintCol = 4;
constexpr int HelpCol = 29;
constexpr int CloseCol = 54;
constexpr int ViewerRows = BoxHeight - 2;  // text rows inside the box's frame
// While the list is shown the status line holds only mode and range, at
// its right end. A long range takes blanks from the indent, so its last
// digit is never cut off at the edge of the screen.
constexpr std::size_t StatusIndent = 49;
constexpr std::size_t StatusWidth = pc::ScreenCols;

void ShowListHelp() { tui::KIT_Help(MainHelpFile, HelpTopicOf(ListWindow)); }

void ShowModeAndRange() {
  const std::string modeAndRange = ModeText() + State().RangeText;
  const std::size_t room = StatusWidth > modeAndRange.size() ? StatusWidth - modeAndRange.size() : 0;
  tui::StatusText = std::string(std::min(StatusIndent, room), ' ') + modeAndRange;
}

// The viewer lets its cursor go no further than a window's height above the
// end of its list, so in a list that is full to its end the last lines of
// the range would come into view only with PgDn. Empty lines after them, a
// window's height more, let Down, Ctrl+PgDn and the scroll bar reach the
// line under the last one, as in a short range. The viewer sees them without
// their being added to the list.
tui::LineView ViewedLines() {
  std::size_t used = ListLines.size();
  while (used > 0 && ListLines.lineEmpty(used - 1)) --used;
  return {ListLines, std::max(ListLines.size(), used + static_cast<std::size_t>(ViewerRows) + 1)};
}

// The double frame marks the list as active while the viewer runs in it.
std::uint16_t ListStep(tui::LineView lines) {
  int boxRow = ListWinRow + BoxTop;
  int boxCol = ListWinCol + BoxLeft;
  tui::KIT_Box(boxRow, boxCol, BoxHeight, BoxWidth, color::ListFrame, 2, 0, -1);
  tui::ViewerStyle style;
  style.onHelp = ShowListHelp;
  tui::TextViewer(boxRow, boxCol, BoxHeight, BoxWidth, lines, color::ListText, style);
  // A drag of the window ends the viewer; the frame is drawn where the
  // window is now.
  tui::KIT_Box(ListWinRow + BoxTop, ListWinCol + BoxLeft, BoxHeight, BoxWidth, color::ListFrame, 1, 0, 0);
  return tui::KIT_LastKey();
}

void RunListWindow() {
  if (ListWinRow == 0) {
    ListWinRow = FirstWinRow;
    ListWinCol = FirstWinCol;
  }
  tui::KIT_WinOpen(ListWinRow, ListWinCol, WinHeight, WinWidth, " Liste ", -1);
  const int listArea = tui::KIT_Area(AreaRow, AreaCol, "", BoxHeight, BoxWidth);
  const int printButton = tui::KIT_Button(ButtonRow, PrintCol, "  ^Drucken  ");
  const int helpButton = tui::KIT_Button(ButtonRow, HelpCol, "   ^Hilfe   ");
  const int closeButton = tui::KIT_Button(ButtonRow, CloseCol, " ^Schließen "_cp);

  const tui::LineView lines = ViewedLines();
  // The viewer runs first; Esc in it closes the window at once.
  if (ListStep(lines) == pc::key::Esc) {
    tui::KIT_WinClose();
    return;
  }
  tui::DialogRules rules;
  rules.helpFile = MainHelpFile;
  rules.helpTopic = HelpTopicOf(ListWindow);
  rules.helpButton = helpButton;
  rules.onEnter = [&](int control) {
    if (control == listArea) {
      if (ListStep(lines) == pc::key::Esc) return tui::DialogStep::Leave;
    } else if (control == printButton) {
      PrintRange();
    } else if (control == closeButton) {
      return tui::DialogStep::Leave;
    }
    return tui::DialogStep::Stay;
  };
  tui::KIT_DialogLoop(rules);
  tui::KIT_WinClose();
}

}  // namespace

std::string ListLine(std::string_view foreignWord, std::string_view translation) {
  std::string line;
  line.reserve(foreignWord.size() + 1 + translation.size());
  line.append(foreignWord).append(1, ' ').append(translation);
  return line;
}

void BuildRangeLines() {
  const vocab::TrainerState& state = State();
  tui::KIT_StatusLine(0, " Bitte warten...", color::StatusLine, color::StatusHot);
  tui::KIT_Refresh();
  const int count = std::max(state.LastRecord - state.FirstRecord + 1, MinListLineCount);
  ListLines.clear();
  ListLines.resize(static_cast<std::size_t>(count) + 1);
  ForEachRecord(state.DataFile, state.FirstRecord, state.LastRecord,
                [&](int r, std::string_view foreignWord, std::string_view translation) {
                  ListLines.set(static_cast<std::size_t>(r - state.FirstRecord),
                                ListLine(foreignWord, translation));
                });
  ShowModeAndRange();
}

void PrintRange() {
  const vocab::TrainerState& state = State();
  tui::KIT_StatusLine(0, " Es wird gerade gedruckt. Bitte warten...", color::StatusLine, color::StatusHot);
  tui::KIT_Refresh();
  try {
    PrintStatement(PrintTitleLine(tui::KIT_Clock().now()));
    PrintStatement(PrintRule());
    PrintStatement("Blocknummer: " + state.RangeText);
    PrintStatement("");
    PrintGroups groups;
    ForEachRecord(state.DataFile, state.FirstRecord, state.LastRecord,
                  [&](int, std::string_view foreignWord, std::string_view translation) {
                    groups.printRecord(foreignWord, translation);
                  });
    PrintFormFeed();
  } catch (const PrintAbandoned&) {
    // "Nein" after a printer failure: the page stays without its form feed.
  }
  ShowModeAndRange();
}

void OpenListWindow(bool linesHandedOver) {
  State().ActiveFeature = vocab::ListFeature;
  if (!linesHandedOver) BuildRangeLines();
  RunListWindow();
  // Neither the range's lines nor a search's hits are kept after the window.
  ListLines.clear();
}

void ListWindow() { OpenListWindow(false); }

}  // namespace trainer
