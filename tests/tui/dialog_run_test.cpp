// What KIT_DialogRun returns for each kind of user action, and where the
// focus stands for the next run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario.h"
#include "tui/kit.h"

namespace {

namespace k = pc::key;

// A dialog at row 5, column 10 (frame corner):
//   1 input line "^Name:"  field at window row 2, column 10, 10 wide
//   2 list "^Liste"        rows 4 to 6, column 3
//   3 button "  ^Speichern  " at row 8, column 3
//   4 button "  ^Abbrechen  " at row 8, column 21
//   5 button "  ^Extra  "     at row 10, column 3 (disabled)
struct Dialog {
  test::Scenario s;
  // Members, because the tests add them to window-relative positions and a drag of the window
  // writes its new place back into the variables given to KIT_WinOpen.
  int row = 5, col = 10;
  // Bound to the input line: a run edits this string in place, and the test reads the result from
  // it.
  std::string name = "Anna";
  // Entry 0 is a blank filler, because choices count from 1: selection 1 means list[1].
  std::vector<std::string> list{"", " 1", " 2", " 3"};
  int selection = 1;

  // Controls are numbered in the order they are created, and the tests use the bare numbers. A
  // control inserted in between shifts the ones behind it, including the 5 given to KIT_Enable.
  Dialog() {
    tui::KIT_Desktop(0x17);
    tui::KIT_WinOpen(row, col, 13, 40, " Test ", 0);
    tui::KIT_SetColor(0x70);
    tui::KIT_InputLine(2, 3, "^Name:", 2, 10, 10, name);
    tui::KIT_ListField(3, 3, "^Liste", 4, 3, 3, list, selection, 0);
    tui::KIT_Button(8, 3, "  ^Speichern  ");
    tui::KIT_Button(8, 21, "  ^Abbrechen  ");
    tui::KIT_Button(10, 3, "  ^Extra  ");
    tui::KIT_Enable(5, 0);
  }
};

struct Event {
  enum { Key, Click } kind;
  std::uint16_t key;
  int row, col;  // window-relative for clicks
};
Event Key(std::uint16_t key) { return {Event::Key, key, 0, 0}; }
Event Click(int row, int col) { return {Event::Click, 0, row, col}; }

// One row: the starting focus, the events to queue, and what the run must return. nextFocus is
// checked by a second run.
struct RunCase {
  std::string name;
  int focus;  // default control before the run
  std::vector<Event> events;
  int control;
  std::uint16_t lastKey;
  int nextFocus;  // the control a following run starts on
};

// Each builder hands back the number the dialog reports its control by, in
// the order of the calls; with no window open there is no control to number.
TEST(DialogRun, BuildersReturnTheNumberTheRunReports) {
  test::Scenario s;
  std::string text;
  const std::vector<std::string> list{"", " 1"};
  int selection = 1;
  EXPECT_EQ(tui::KIT_Button(1, 1, " ^Los "), 0);
  int row = 5, col = 10;
  tui::KIT_WinOpen(row, col, 13, 40, " Test ", 0);
  EXPECT_EQ(tui::KIT_Area(1, 1, "", 2, 10), 1);
  EXPECT_EQ(tui::KIT_InputLine(4, 1, "^Text:", 4, 8, 10, text), 2);
  EXPECT_EQ(tui::KIT_ListField(5, 1, "^Liste", 6, 1, 2, list, selection, 0), 3);
  const int button = tui::KIT_Button(10, 3, " ^Los ");
  EXPECT_EQ(button, 4);
  tui::KIT_DefaultButton(button);
  s.console.key(k::Enter);
  EXPECT_EQ(tui::KIT_DialogRun(), button);
  tui::KIT_WinClose();
}

// A field or list that is left reports itself with Enter, whichever key moved the focus; the
// direction shows in nextFocus. Tab and Shift+Tab on a button move the focus inside the same run
// instead. Disabled controls are passed over: Shift+Tab from control 1 wraps to 5, which is
// disabled, so the next run starts on 4.
TEST(DialogRun, ReturnTable) {
  const std::vector<RunCase> cases = {
      {"Enter on a button", 3, {Key(k::Enter)}, 3, k::Enter, 3},
      {"Tab on a button moves on without return", 3, {Key(k::Tab), Key(k::Enter)}, 4, k::Enter, 4},
      {"Shift+Tab on a button moves back", 4, {Key(k::ShiftTab), Key(k::Enter)}, 3, k::Enter, 3},
      {"Tab skips the disabled button and wraps", 4, {Key(k::Tab), Key(k::F2)}, 1, k::F2, 1},
      {"Shift+Tab from the field wraps past the disabled", 1, {Key(k::ShiftTab)}, 1, k::Enter, 4},
      {"field left with Enter", 1, {Key(k::Enter)}, 1, k::Enter, 2},
      {"field left with Tab", 1, {Key(k::Tab)}, 1, k::Enter, 2},
      {"field left with Down", 1, {Key(k::Down)}, 1, k::Enter, 2},
      {"field left with Up", 1, {Key(k::Up)}, 1, k::Enter, 4},
      {"list left with Enter", 2, {Key(k::Enter)}, 2, k::Enter, 3},
      {"list left with Right", 2, {Key(k::Right)}, 2, k::Enter, 3},
      {"list left with Left", 2, {Key(k::Left)}, 2, k::Enter, 1},
      {"list left with Shift+Tab", 2, {Key(k::ShiftTab)}, 2, k::Enter, 1},
      {"Esc ends with the control in focus", 4, {Key(k::Esc)}, 4, k::Esc, 4},
      {"F1 in a field", 1, {Key(k::F1)}, 1, k::F1, 1},
      {"letter without Alt on a button", 3, {Key(k::Char('a'))}, 3, k::Char('a'), 3},
      {"Alt+hot key of a button", 1, {Key(k::Alt('A'))}, 4, k::Enter, 4},
      {"Alt+hot key of the list", 3, {Key(k::Alt('L'))}, 2, k::Enter, 2},
      {"Alt+hot key of a disabled button is a plain key", 3, {Key(k::Alt('E'))}, 3, k::Alt('E'), 3},
      {"unknown Alt key", 3, {Key(k::Alt('Q'))}, 3, k::Alt('Q'), 3},
      {"click on a button", 1, {Click(8, 25)}, 4, k::Enter, 4},
      {"click on a disabled button is ignored", 3, {Click(10, 5), Key(k::F2)}, 3, k::F2, 3},
      {"click into the field focuses it", 3, {Click(2, 12), Key(k::Enter)}, 1, k::Enter, 2},
      {"click outside the window is ignored", 3, {Click(-3, -8), Key(k::Enter)}, 3, k::Enter, 3},
  };
  for (const RunCase& c : cases) {
    // A fresh dialog per case keeps focus, edits and unread events from reaching the next one.
    Dialog d;
    // This sets the starting focus for fields and lists as well as buttons; the table passes 1 and
    // 2 too.
    tui::KIT_DefaultButton(c.focus);
    // Clicks become screen positions by adding the window's corner: Click(8, 25) is row 13, column
    // 35, inside button 4, whose 13 cells start at window column 21.
    for (const Event& e : c.events) {
      if (e.kind == Event::Key)
        d.s.press(e.key);
      else
        d.s.click(d.row + e.row, d.col + e.col);
    }
    EXPECT_EQ(tui::KIT_DialogRun(), c.control) << c.name;
    EXPECT_EQ(tui::KIT_LastKey(), c.lastKey) << c.name;
    // Every key was read; a click's release may still wait.
    for (const pc::Event& left : d.s.console.queue) EXPECT_TRUE(left.isMouse()) << c.name;
    // Esc ends a run with the control in focus, so this second run shows where the first one left
    // it.
    d.s.press(k::Esc);
    EXPECT_EQ(tui::KIT_DialogRun(), c.nextFocus) << c.name << " (next run)";
  }
}

TEST(DialogRun, DisabledDefaultGivesFocusToTheNext) {
  Dialog d;
  tui::KIT_DefaultButton(5);
  d.s.press(k::Enter);
  // Control 5 is disabled, so the search for the next one wraps to 1. Enter then leaves that
  // field, which reports itself.
  EXPECT_EQ(tui::KIT_DialogRun(), 1);
}

TEST(DialogRun, EnabledAgainTakesPartAgain) {
  Dialog d;
  tui::KIT_Enable(5, -1);
  tui::KIT_DefaultButton(4);
  // With button 5 enabled, Tab from 4 stops there instead of wrapping to 1 as in the return table.
  d.s.press(k::Tab);
  d.s.press(k::Enter);
  EXPECT_EQ(tui::KIT_DialogRun(), 5);
  d.s.press(k::Alt('E'));
  EXPECT_EQ(tui::KIT_DialogRun(), 5);
  // The hot key now counts as choosing the button, so it is reported as Enter; while the button
  // was disabled, Alt+E came back as itself.
  EXPECT_EQ(tui::KIT_LastKey(), k::Enter);
}

TEST(DialogRun, FocusedButtonStandsOutAndDisabledIsGrey) {
  Dialog d;
  tui::KIT_DefaultButton(3);
  // No key is queued, so the focus is still on button 3 when the screen is read.
  ASSERT_TRUE(d.s.run([] { tui::KIT_DialogRun(); }));
  const tui::DialogColors& colors = tui::KIT_DialogColors();
  const int r = d.row + 8;
  // The label takes 13 cells once the caret is removed; the fourteenth cell read is the blank
  // behind it.
  EXPECT_EQ(d.s.text(r, d.col + 3, 14), "  Speichern   ") << d.s.dump();
  EXPECT_EQ(d.s.attr(r, d.col + 3), colors.buttonFocus);
  EXPECT_EQ(d.s.attr(r, d.col + 21), colors.button);
  EXPECT_NE(colors.button, colors.buttonFocus);
  // Hot letters stand out in both.
  EXPECT_NE(d.s.attr(r, d.col + 5), colors.buttonFocus);
  // Column 23 is the A of button 4: the label starts at 21 with two blanks.
  EXPECT_NE(d.s.attr(r, d.col + 23), colors.button);
  // Column 5 is the E of Extra. On a disabled button the hot letter has the same colour as the
  // rest.
  EXPECT_EQ(d.s.attr(d.row + 10, d.col + 5), colors.disabled);
  EXPECT_EQ(d.s.attr(d.row + 10, d.col + 3), colors.disabled);
  EXPECT_EQ(d.s.text(d.row + 2, d.col + 3, 5), "Name:");
}

TEST(DialogRun, EmptyDialogReturnsTheKey) {
  test::Scenario s;
  int row = 0, col = 0;
  tui::KIT_WinOpen(row, col, 5, 20, " Leer ", 0);
  s.press(k::F3);
  // With no control to name, the run returns 0 and the key is found through KIT_LastKey.
  EXPECT_EQ(tui::KIT_DialogRun(), 0);
  EXPECT_EQ(tui::KIT_LastKey(), k::F3);
}

TEST(DialogPrep, KeepsACopyUntilTheWindowCloses) {
  Dialog d;
  EXPECT_TRUE(tui::KIT_DialogSnapshot().empty());
  // This must come before the edit, as the snapshot holds the text the field has at this moment.
  tui::KIT_DialogPrep();
  d.s.type("X");
  d.s.press(k::Enter);
  tui::KIT_DialogRun();
  EXPECT_EQ(d.name, "AnnaX");
  tui::KIT_DialogPrep();  // once per dialog
  // The second KIT_DialogPrep did not replace the copy with "AnnaX". The list adds no entry of its
  // own.
  EXPECT_EQ(tui::KIT_DialogSnapshot(), std::vector<std::string>{"Anna"});
  tui::KIT_WinClose();
  EXPECT_TRUE(tui::KIT_DialogSnapshot().empty());
}

// The trainer's list window: a viewer runs in an area and asks the dialog
// about each event it read.
struct AreaDialog {
  test::Scenario s;
  int row = 3, col = 4;
  // The area is control 1 and the buttons are 2 to 4, again by order of creation.
  AreaDialog() {
    tui::KIT_WinOpen(row, col, 20, 74, " Liste ", -1);
    tui::KIT_Area(2, 3, "", 13, 72);
    tui::KIT_Button(17, 4, "  ^Drucken  ");
    tui::KIT_Button(17, 29, "   ^Hilfe   ");
    tui::KIT_Button(17, 54, " ^Schließen "_cp);
  }
};

TEST(DialogPoll, ReportsWhatTheDialogHandles) {
  struct PollCase {
    std::string name;
    std::vector<Event> events;
    int poll;
    // A DialogRun after the poll, given only an Esc: the control it returns
    // and its key (a chosen button comes back at once with Enter).
    int control;
    std::uint16_t key;
  };
  const std::vector<PollCase> cases = {
      {"Tab moves the focus on", {Key(k::Tab)}, 1, 2, k::Esc},
      {"Shift+Tab moves it back", {Key(k::ShiftTab)}, 1, 4, k::Esc},
      {"Esc", {Key(k::Esc)}, 1, 1, k::Enter},
      {"Alt+hot key of a button", {Key(k::Alt('H'))}, 1, 3, k::Enter},
      {"click on a button", {Click(17, 30)}, 1, 3, k::Enter},
      {"a letter", {Key(k::Char('d'))}, 0, 1, k::Enter},
      {"click into the area itself", {Click(5, 10)}, 0, 1, k::Enter},
  };
  for (const PollCase& c : cases) {
    AreaDialog d;
    for (const Event& e : c.events) {
      if (e.kind == Event::Key)
        d.s.press(e.key);
      else
        d.s.click(d.row + e.row, d.col + e.col);
    }
    // KIT_WaitKey reads the event and KIT_DialogPoll then judges the one just read, so the order
    // matters.
    tui::KIT_WaitKey(-1);
    EXPECT_EQ(tui::KIT_DialogPoll() != 0, c.poll != 0) << c.name;
    d.s.console.queue.clear();  // the click's release
    d.s.press(k::Esc);
    // If the focus is still on the area, the run returns 1 with Enter before it reads the Esc.
    // After Tab the focus is on button 2, so the Esc is read and reported.
    EXPECT_EQ(tui::KIT_DialogRun(), c.control) << c.name;
    EXPECT_EQ(tui::KIT_LastKey(), c.key) << c.name;
  }
}

TEST(DialogPoll, DragOfTheWindowIsReportedAndWrittenBack) {
  AreaDialog d;
  // Row 3 is the window's top frame. Moving it two rows down and two columns right takes the
  // corner from 3, 4 to 5, 6.
  d.s.drag(3, 40, 5, 42);
  tui::KIT_WaitKey(-1);
  EXPECT_NE(tui::KIT_DialogPoll(), 0);
  EXPECT_EQ(d.row, 5);
  EXPECT_EQ(d.col, 6);
  EXPECT_EQ(tui::KIT_WinRow(), 5);
  EXPECT_EQ(d.s.text(5 + 17, 6 + 4, 12), "  Drucken   ") << d.s.dump();
}

TEST(DialogRun, AreaInFocusReturnsAtOnce) {
  AreaDialog d;
  // No key is queued: an area hands control back at once so that its viewer can run.
  EXPECT_EQ(tui::KIT_DialogRun(), 1);
  EXPECT_EQ(tui::KIT_LastKey(), k::Enter);
  // Tab round from the last button comes back to the area.
  tui::KIT_DefaultButton(4);
  d.s.press(k::Tab);
  EXPECT_EQ(tui::KIT_DialogRun(), 1);
  EXPECT_EQ(tui::KIT_LastKey(), k::Enter);
}

}  // namespace
