// The open choice list: the entries below the label in a box of a fixed
// number of rows, a scroll bar at its right edge, the chosen entry
// highlighted and written to the caller's variable as soon as it is chosen.
#include <algorithm>

#include "pc/keys.h"
#include "tui/kit_state.h"

namespace tui::detail {

namespace {

int Count(const Control& c) { return static_cast<int>(c.entries.size()); }

}  // namespace

void ScrollToChoice(Control& c) {
  const int n = Count(c);
  const int sel = *c.selection;
  if (sel >= 1 && sel <= n) {
    if (sel < c.top) c.top = sel;
    if (sel >= c.top + c.height) c.top = sel - c.height + 1;
  }
  c.top = std::clamp(c.top, 1, std::max(1, n - c.height + 1));
}

namespace {

void Choose(Control& c, int entry) {
  const int n = Count(c);
  if (n == 0) return;
  *c.selection = std::clamp(entry, 1, n);
  ScrollToChoice(c);
}

// The selection outside the list counts as standing before its first entry.
int Current(const Control& c) {
  const int sel = *c.selection;
  return sel >= 1 && sel <= Count(c) ? sel : 0;
}

}  // namespace

EditResult EditListField(Control& c, std::uint16_t key) {
  namespace k = pc::key;
  const int n = Count(c);
  const int sel = Current(c);
  switch (key) {
    case k::Enter:
    case k::Tab:
    case k::Right: return EditResult::LeaveForward;
    case k::ShiftTab:
    case k::Left: return EditResult::LeaveBack;
    case k::Down:
      if (sel >= n) return EditResult::LeaveForward;
      Choose(c, sel + 1);
      return EditResult::Handled;
    case k::Up:
      if (sel <= 1) return EditResult::LeaveBack;
      Choose(c, sel - 1);
      return EditResult::Handled;
    case k::PgDn: Choose(c, sel + c.height); return EditResult::Handled;
    case k::PgUp: Choose(c, sel - c.height); return EditResult::Handled;
    case k::Home: Choose(c, 1); return EditResult::Handled;
    case k::End: Choose(c, n); return EditResult::Handled;
    default: return EditResult::NotMine;
  }
}

void ClickListField(const Window& window, Control& c, int row, int col) {
  const Rect at = ControlRect(window, c);
  if (!at.contains(row, col)) return;  // the label: focus only
  const int barCol = at.col + c.textWidth;
  const int sel = Current(c);
  if (col < barCol) {
    const int entry = c.top + (row - at.row);
    if (entry <= Count(c)) Choose(c, entry);
    return;
  }
  if (c.height < 2) return;
  if (row == at.row) {
    Choose(c, sel - 1);
  } else if (row == at.row + c.height - 1) {
    Choose(c, sel + 1);
  } else {
    const int percent = PercentAt(c.height - 2, row - at.row - 1);
    Choose(c, 1 + (Count(c) - 1) * percent / 100);
  }
}

void DrawListField(const Window& window, const Control& c, bool focused) {
  const DialogColors& colors = Kit().dialog;
  const Rect at = ControlRect(window, c);
  const int n = Count(c);
  const int sel = Current(c);
  const int body = c.enabled ? colors.input : colors.disabled;
  // The chosen entry stays visible when the focus is elsewhere: bright on the
  // list's own colour.
  const int chosen = !c.enabled ? colors.disabled
                     : focused  ? colors.listSelect
                                : ((colors.input & 0xF0) | 0x0F);
  for (int i = 0; i < c.height; ++i) {
    const int entry = c.top + i;
    std::string text = entry <= n ? c.entries[static_cast<std::size_t>(entry - 1)] : std::string();
    text.resize(static_cast<std::size_t>(c.textWidth), ' ');
    WriteText(at.row + i, at.col, text, entry == sel ? chosen : body);
  }
  const int barCol = at.col + c.textWidth;
  const int percent = n <= 1 || sel == 0 ? 0 : (sel - 1) * 100 / (n - 1);
  if (c.height >= 2) {
    DrawScrollBar(at.row, barCol, c.height - 2, false, percent, body);
  } else {
    SetCell(at.row, barCol, ' ', body);
  }
}

}  // namespace tui::detail
