// Creating and drawing the controls of the open dialog. Every kind takes the
// next number (1, 2, 3 ... in creation order).
#include <algorithm>

#include "pc/keys.h"
#include "tui/colors.h"
#include "tui/kit_state.h"

namespace tui {

using namespace detail;

namespace {

// A focused button's hot letter: yellow on the focus colour's background.
// A list shows at least this many characters of its entries.
constexpr int MinListTextWidth = 3;

// KIT_DialogSnapshot returns a reference, so it needs a list that outlives the call when no window
// is open.
const std::vector<std::string> NoSnapshot;

// Control numbers start at 1 and the list at 0, so number 3 is element 2. Null without an open
// window and for a number outside 1 to the control count.
Control* ControlNumber(int n) {
  Window* w = TopWindow();
  if (!w || n < 1 || n > static_cast<int>(w->controls.size())) return nullptr;
  return &w->controls[static_cast<std::size_t>(n - 1)];
}

// Returns the new control's number, or 0 when no window is open, in which case the control is
// dropped.
int AddControl(Control control) {
  Window* w = TopWindow();
  if (!w) return 0;
  w->controls.push_back(std::move(control));
  // The first control takes the focus before it is drawn, so it appears in its focused colours at
  // once. Later controls leave the focus alone, so nothing else needs redrawing.
  if (w->focus < 0) w->focus = 0;
  const int index = static_cast<int>(w->controls.size()) - 1;
  DrawControl(*w, w->controls.back(), w->focus == index);
  return index + 1;
}

void DrawLabel(const Window& window, const Control& control) {
  if (!control.hasLabel) return;
  const DialogColors& colors = Kit().dialog;
  const int row = window.row + control.labelRow;
  const int col = window.col + control.labelCol;
  if (control.enabled) {
    WriteHotText(row, col, control.caption, window.attr, HotOn(window.attr, colors.buttonHot));
  } else {
    // Only the foreground of the disabled colour is used, so the label keeps the window's
    // background. Passing the same attribute twice makes the hot letter disappear, as its key does
    // nothing while the control is disabled.
    const int grey = HotOn(window.attr, colors.disabled);
    WriteHotText(row, col, control.caption, grey, grey);
  }
}

}  // namespace

namespace detail {

// Controls are placed relative to their window: row 3 in a window at row 5 is screen row 8.
Rect ControlRect(const Window& window, const Control& control) {
  return Rect{window.row + control.row, window.col + control.col, control.height, control.width};
}

// The marker takes no cell, so the width is measured without it: "^Name" covers 4 cells.
Rect LabelRect(const Window& window, const Control& control) {
  if (!control.hasLabel) return Rect{};
  return Rect{window.row + control.labelRow, window.col + control.labelCol, 1,
              static_cast<int>(StripHot(control.caption).size())};
}

// The caller says whether the control has the focus; it is not looked up here. For an area only
// the caption is drawn, and its inside is left to the caller.
void DrawControl(const Window& window, const Control& control, bool focused) {
  const DialogColors& colors = Kit().dialog;
  const Rect at = ControlRect(window, control);
  switch (control.kind) {
    case ControlKind::Button: {
      if (!control.enabled) {
        WriteHotText(at.row, at.col, control.caption, colors.disabled, colors.disabled);
      } else if (focused) {
        WriteHotText(at.row, at.col, control.caption, colors.buttonFocus,
                     HotOn(colors.buttonFocus, color::FocusHotForeground));
      } else {
        WriteHotText(at.row, at.col, control.caption, colors.button, HotOn(colors.button, colors.buttonHot));
      }
      break;
    }
    case ControlKind::InputLine: {
      DrawLabel(window, control);
      const int attr = !control.enabled ? colors.disabled : focused ? colors.inputFocus : colors.input;
      // Writes just the characters of the buffer and clears nothing behind them, so old text stays
      // visible wherever the buffer is shorter than the field.
      WriteText(at.row, at.col, control.buffer, attr);
      break;
    }
    case ControlKind::ListField:
      DrawLabel(window, control);
      DrawListField(window, control, focused);
      break;
    case ControlKind::Area:
      if (!control.caption.empty()) {
        const int attr = control.enabled ? window.attr : HotOn(window.attr, colors.disabled);
        // An area's caption stands one row above the area itself, outside its rectangle.
        WriteHotText(at.row - 1, at.col, control.caption, attr,
                     control.enabled ? HotOn(window.attr, colors.buttonHot) : attr);
      }
      break;
  }
}

void DrawControls(const Window& window) {
  for (std::size_t i = 0; i < window.controls.size(); ++i)
    DrawControl(window, window.controls[i], static_cast<int>(i) == window.focus);
}

// Searches in the direction of step, wrapping at both ends. The last round comes back to the
// start, so a lone enabled control keeps the focus; from also comes back when everything is
// disabled, and -1 when there are no controls.
int NextFocus(const Window& window, int from, int step) {
  const int n = static_cast<int>(window.controls.size());
  if (n == 0) return -1;
  for (int k = 1; k <= n; ++k) {
    // The remainder of a negative number is negative in C++, hence the added n. With 4 controls,
    // going back from 0 gives -1, then 3, the last control.
    const int i = ((from + step * k) % n + n) % n;
    if (window.controls[static_cast<std::size_t>(i)].enabled) return i;
  }
  return from;
}

// The letter has to be upper case, as HotLetter returns it. When two enabled controls share a
// letter, the one created first wins.
int ControlByHotLetter(const Window& window, unsigned char letter) {
  // HotLetter also gives 0 for a caption without a marker, so without this test a key that is no
  // Alt letter would choose the first such control.
  if (letter == 0) return -1;
  for (std::size_t i = 0; i < window.controls.size(); ++i) {
    const Control& c = window.controls[i];
    if (c.enabled && HotLetter(c.caption) == letter) return static_cast<int>(i);
  }
  return -1;
}

// A click on the label counts as one on its control. Disabled controls are passed over, and where
// controls overlap the lowest number wins.
int ControlAt(const Window& window, int row, int col) {
  for (std::size_t i = 0; i < window.controls.size(); ++i) {
    const Control& c = window.controls[i];
    if (!c.enabled) continue;
    if (ControlRect(window, c).contains(row, col) || LabelRect(window, c).contains(row, col))
      return static_cast<int>(i);
  }
  return -1;
}

unsigned char AltLetterOf(std::uint16_t key) { return static_cast<unsigned char>(pc::key::AltLetter(key)); }

}  // namespace detail

int KIT_Button(int row, int col, std::string_view caption) {
  Control c;
  c.kind = ControlKind::Button;
  c.row = row;
  c.col = col;
  c.caption = std::string(caption);
  c.width = static_cast<int>(StripHot(caption).size());
  return AddControl(std::move(c));
}

int KIT_InputLine(int labelRow, int labelCol, std::string_view label, int fieldRow, int fieldCol, int width,
                  std::string& variable) {
  // The variable is kept by address: it is read and written again by later runs, so it must live
  // as long as the dialog.
  Control c;
  c.kind = ControlKind::InputLine;
  c.row = fieldRow;
  c.col = fieldCol;
  c.width = std::max(1, width);
  c.caption = std::string(label);
  c.labelRow = labelRow;
  c.labelCol = labelCol;
  c.hasLabel = !label.empty();
  c.variable = &variable;
  // The buffer must be filled first, because AddControl draws it.
  LoadInputLine(c);
  return AddControl(std::move(c));
}

// Only the open form exists: the list is always shown below its label; flag
// is accepted for the callers' sake.
int KIT_ListField(int labelRow, int labelCol, std::string_view label, int fieldRow, int fieldCol, int rows,
                  const std::vector<std::string>& list, int& selection, int /*flag*/) {
  // The entries are copied, so later changes to the list do not show, but the selection is kept by
  // address and must outlive the dialog.
  Control c;
  c.kind = ControlKind::ListField;
  c.row = fieldRow;
  c.col = fieldCol;
  c.height = std::max(1, rows);
  c.caption = std::string(label);
  c.labelRow = labelRow;
  c.labelCol = labelCol;
  c.hasLabel = !label.empty();
  // Entry 0 is not shown; the list runs from 1 up to the first empty entry.
  for (std::size_t i = 1; i < list.size() && !list[i].empty(); ++i) c.entries.push_back(list[i]);
  // The longest entry sets the width: entries of 8 and 12 characters give 12, and 13 with the
  // scroll bar.
  int textWidth = MinListTextWidth;
  for (const std::string& e : c.entries) textWidth = std::max(textWidth, static_cast<int>(e.size()));
  c.textWidth = textWidth;
  c.width = textWidth + 1;  // the scroll bar column
  c.selection = &selection;
  c.top = 1;
  ScrollToChoice(c);
  return AddControl(std::move(c));
}

// While an enabled area has the focus, KIT_DialogRun returns at once with Enter. The rectangle
// serves to find mouse clicks.
int KIT_Area(int row, int col, std::string_view caption, int height, int width) {
  Control c;
  c.kind = ControlKind::Area;
  c.row = row;
  c.col = col;
  c.height = height;
  c.width = width;
  c.caption = std::string(caption);
  return AddControl(std::move(c));
}

// Disabling the focused control does not move the focus here; the next KIT_DialogRun passes it to
// an enabled one.
void KIT_Enable(int n, int state) {
  Control* c = ControlNumber(n);
  if (!c) return;
  c->enabled = state != 0;
  const Window& w = *TopWindow();
  DrawControl(w, *c, w.focus == n - 1);
}

// Works for a control of any kind. All controls are redrawn, since the one that had the focus must
// lose its colours too.
void KIT_DefaultButton(int n) {
  Window* w = TopWindow();
  if (!ControlNumber(n)) return;
  w->focus = n - 1;
  DrawControls(*w);
}

// Only the first call for a window records anything, so the starting values survive repeated
// calls. Input lines added afterwards are not in the snapshot.
void KIT_DialogPrep() {
  Window* w = TopWindow();
  if (!w || w->prepared) return;
  w->prepared = true;
  for (const Control& c : w->controls)
    if (c.kind == ControlKind::InputLine) w->snapshot.push_back(*c.variable);
}

// Positions count input lines, not controls: with a button as 1 and an input line as 2, the line's
// value is element 0.
const std::vector<std::string>& KIT_DialogSnapshot() {
  const Window* w = TopWindow();
  return w ? w->snapshot : NoSnapshot;
}

}  // namespace tui
