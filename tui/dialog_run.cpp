// Running the open dialog until something the caller has to act on: a
// control chosen, a field left, or a key the dialog does not handle itself.
#include <optional>

#include "pc/keys.h"
#include "tui/kit_state.h"

namespace tui {

using namespace detail;

namespace {

namespace k = pc::key;

Control& At(Window& w, int index) { return w.controls[static_cast<std::size_t>(index)]; }

// Every input line gives its edited text to its variable when the run ends.
void StoreAll(Window& w, int leftIndex) {
  for (std::size_t i = 0; i < w.controls.size(); ++i) {
    Control& c = w.controls[i];
    if (c.kind == ControlKind::InputLine) StoreInputLine(c, static_cast<int>(i) == leftIndex);
  }
}

// How a run ends: the control reported, the key it ends with, and the input
// line that was left on the way (-1 for none).
struct DialogEnd {
  int index = 0;
  std::uint16_t key = 0;
  int left = -1;
};
// What one event leaves: the run goes on (empty) or ends.
using DialogStep = std::optional<DialogEnd>;

int Finish(Window& w, const DialogEnd& end) {
  StoreAll(w, end.left);
  DrawControls(w);
  KIT_CursorHide();
  Kit().lastKey = end.key;
  return end.index + 1;
}

// A field left forward or back: reported as itself with Enter, the focus on
// its neighbour for the next run.
DialogEnd Leave(Window& w, int step) {
  const int left = w.focus;
  w.focus = NextFocus(w, left, step);
  return {left, k::Enter, left};
}

// The reader reads the place the window names, else the focused control:
// the first letter of its caption, an input line where the typing goes.
void PlaceReading(const Window& w, const Control& focused) {
  if (w.readRow > 0 || w.readCol > 0) {
    KIT_ReadAt(w.row + w.readRow, w.col + w.readCol);
  } else if (focused.kind != ControlKind::InputLine || !focused.enabled) {
    const std::size_t first = StripHot(focused.caption).find_first_not_of(' ');
    const int offset = first == std::string::npos ? 0 : static_cast<int>(first);
    if (focused.hasLabel)
      KIT_ReadAt(w.row + focused.labelRow, w.col + focused.labelCol + offset);
    else
      KIT_ReadAt(w.row + focused.row, w.col + focused.col + offset);
  }
}

// Moves the focus to another control; an input line that loses it is left.
void Focus(Window& w, int index) {
  if (index == w.focus) return;
  if (w.focus >= 0 && At(w, w.focus).kind == ControlKind::InputLine) {
    Control& was = At(w, w.focus);
    StoreInputLine(was, true);
    LoadInputLine(was);
  }
  w.focus = index;
}

// A dialog without controls only waits for a key.
int RunEmpty(Window* w) {
  for (;;) {
    const pc::Event e = WaitEvent();
    if (e.isKey()) {
      Kit().lastKey = e.key;
      return 0;
    }
    if (w && e.mouse.action == pc::MouseAction::Press && e.mouse.button == 0 &&
        OnDragLine(*w, e.mouse.row + 1, e.mouse.col + 1))
      FollowDrag(e.mouse);
  }
}

// The input lines take their variables' values; a control chosen by a poll
// ends the run at once, otherwise the focus goes where it can stay.
DialogStep Begin(Window& w) {
  for (Control& c : w.controls)
    if (c.kind == ControlKind::InputLine) LoadInputLine(c);
  if (w.activate != 0) {
    const int chosen = w.activate - 1;
    w.activate = 0;
    w.focus = chosen;
    return DialogEnd{chosen, k::Enter};
  }
  const int count = static_cast<int>(w.controls.size());
  if (w.focus < 0 || w.focus >= count) w.focus = 0;
  if (!At(w, w.focus).enabled) w.focus = NextFocus(w, w.focus, 1);
  return std::nullopt;
}

// What a field's own editing leaves: the key handled in place, the field
// left, or the key not the field's, which ends the run.
DialogStep AfterEdit(Window& w, EditResult r, std::uint16_t key) {
  switch (r) {
    case EditResult::Handled: return std::nullopt;
    case EditResult::LeaveForward: return Leave(w, 1);
    case EditResult::LeaveBack: return Leave(w, -1);
    case EditResult::NotMine: break;
  }
  return DialogEnd{w.focus, key};
}

DialogStep OnKey(Window& w, Control& focused, std::uint16_t key) {
  const int byHotKey = ControlByHotLetter(w, AltLetterOf(key));
  if (byHotKey >= 0) {
    const int left = w.focus;
    Focus(w, byHotKey);
    return DialogEnd{byHotKey, k::Enter, left};
  }
  if (focused.enabled && focused.kind == ControlKind::InputLine)
    return AfterEdit(w, EditInputLine(focused, key), key);
  if (focused.enabled && focused.kind == ControlKind::ListField)
    return AfterEdit(w, EditListField(focused, key), key);
  if (key == k::Enter) {
    // A greyed control cannot be chosen, not even when it is all there is.
    if (!focused.enabled) return std::nullopt;
    return DialogEnd{w.focus, k::Enter};
  }
  if (key == k::Tab || key == k::ShiftTab) {
    w.focus = NextFocus(w, w.focus, key == k::Tab ? 1 : -1);
    return std::nullopt;
  }
  return DialogEnd{w.focus, key};
}

DialogStep OnMouse(Window& w, const pc::MouseEvent& mouse) {
  if (mouse.action != pc::MouseAction::Press || mouse.button != 0) return std::nullopt;
  const int row = mouse.row + 1;
  const int col = mouse.col + 1;
  const int index = ControlAt(w, row, col);
  if (index < 0) {
    if (OnDragLine(w, row, col)) FollowDrag(mouse);
    return std::nullopt;
  }
  Control& hit = At(w, index);
  const int left = w.focus;
  Focus(w, index);
  switch (hit.kind) {
    case ControlKind::Button:
    case ControlKind::Area: return DialogEnd{index, k::Enter, left};
    case ControlKind::InputLine: ClickInputLine(w, hit, col); break;
    case ControlKind::ListField: ClickListField(w, hit, row, col); break;
  }
  return std::nullopt;
}

}  // namespace

int KIT_DialogRun() {
  Window* w = TopWindow();
  if (!w || w->controls.empty()) return RunEmpty(w);
  if (const DialogStep chosen = Begin(*w)) return Finish(*w, *chosen);
  for (;;) {
    DrawControls(*w);
    Control& focused = At(*w, w->focus);
    // The caller handles input in an area itself.
    if (focused.kind == ControlKind::Area && focused.enabled) return Finish(*w, {w->focus, k::Enter});
    if (focused.kind == ControlKind::InputLine && focused.enabled) {
      PlaceInputCursor(*w, focused);
    } else {
      KIT_CursorHide();
    }
    PlaceReading(*w, focused);
    const pc::Event e = WaitEvent();
    const DialogStep step = e.isKey() ? OnKey(*w, focused, e.key) : OnMouse(*w, e.mouse);
    if (step) return Finish(*w, *step);
  }
}

int KIT_DialogPoll() {
  KitState& kit = Kit();
  Window* w = TopWindow();
  if (!w || !kit.haveLastEvent) return 0;
  const pc::Event e = kit.lastEvent;
  // The same event is never acted on twice.
  kit.haveLastEvent = false;
  if (e.isKey()) {
    if (e.key == k::Esc) return 1;
    if (w->controls.empty()) return 0;
    if (e.key == k::Tab || e.key == k::ShiftTab) {
      Focus(*w, NextFocus(*w, w->focus, e.key == k::Tab ? 1 : -1));
      DrawControls(*w);
      return 1;
    }
    const int index = ControlByHotLetter(*w, AltLetterOf(e.key));
    if (index < 0 || index == w->focus) return 0;
    Focus(*w, index);
    if (At(*w, index).kind == ControlKind::Button) w->activate = index + 1;
    DrawControls(*w);
    return 1;
  }
  // The viewer's own records are its business.
  if (MouseHit > 0) return 0;
  const int row = e.mouse.row + 1;
  const int col = e.mouse.col + 1;
  const int index = ControlAt(*w, row, col);
  if (index < 0) {
    if (OnDragLine(*w, row, col) && kit.mouse.buttonDown) return FollowDrag(e.mouse) ? 1 : 0;
    return 0;
  }
  if (index == w->focus) return 0;
  Focus(*w, index);
  if (At(*w, index).kind == ControlKind::Button) w->activate = index + 1;
  DrawControls(*w);
  return 1;
}

}  // namespace tui
