// Where a screen reader should read. Readers on the console and in terminal
// windows follow the hardware cursor, hidden or not, so every frame leaves
// it on what matters now instead of where the last cell was drawn (mostly
// the status line). Each part names its own place: the menu bar its
// highlight, a window the text its feature named or its focused control.
#include <optional>

#include "tui/kit_state.h"

namespace tui {

using namespace detail;

namespace {

// Where a control is read: a button at its caption's first letter, an input
// line at the typing position, a list at its chosen entry, an area at its top.
Place ControlPlace(const Window& window, const Control& control) {
  const Rect at = ControlRect(window, control);
  switch (control.kind) {
    case ControlKind::Button: return {at.row, at.col + FirstLetterOffset(control.caption)};
    case ControlKind::InputLine: return {at.row, at.col + control.cursor};
    case ControlKind::ListField: {
      const int shown = control.selection ? *control.selection - control.top : 0;
      return {at.row + (shown >= 0 && shown < control.height ? shown : 0), at.col};
    }
    case ControlKind::Area: break;
  }
  return {at.row, at.col};
}

std::optional<Place> WindowPlace() {
  Window* w = TopWindow();
  if (!w) return std::nullopt;
  // Once the focus has left the control it stood on, the named place is
  // over: coming back to that control reads the control.
  if (w->reading && w->readingFocus != w->focus) w->reading.reset();
  if (w->reading) return Place{w->row + w->reading->row, w->col + w->reading->col};
  if (w->focus < 0 || w->focus >= static_cast<int>(w->controls.size())) return std::nullopt;
  return ControlPlace(*w, w->controls[static_cast<std::size_t>(w->focus)]);
}

}  // namespace

namespace detail {

int FirstLetterOffset(std::string_view caption) {
  const std::string text = StripHot(caption);
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? 0 : static_cast<int>(first);
}

pc::Cursor FrameCursor() {
  const KitState& kit = Kit();
  pc::Cursor cursor = kit.screen.cursor;
  const std::optional<Place> place = kit.menuReading ? kit.menuReading : WindowPlace();
  // A shown cursor is where the program works: typing, a viewer's line.
  if (cursor.visible) return cursor;
  if (place && pc::Screen::inside(place->row - 1, place->col - 1)) {
    cursor.row = place->row - 1;
    cursor.col = place->col - 1;
    cursor.placed = true;
  }
  return cursor;
}

}  // namespace detail

void KIT_ReadAt(int row, int col) {
  Window* w = TopWindow();
  if (!w) return;
  w->reading = Place{row, col};
  w->readingFocus = w->focus;
}

}  // namespace tui
