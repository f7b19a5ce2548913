// Every wait for input goes through here: the status line is drawn and the
// screen presented first, so what the user sees is always what the program
// drew. Console exceptions pass through untouched.
#include "tui/kit_state.h"

namespace tui::detail {

namespace {

void Track(const pc::Event& event) {
  if (!event.isMouse()) return;
  MouseState& mouse = Kit().mouse;
  mouse.row = event.mouse.row + 1;
  mouse.col = event.mouse.col + 1;
  if (event.mouse.button != 0) return;
  if (event.mouse.action == pc::MouseAction::Press) mouse.buttonDown = true;
  if (event.mouse.action == pc::MouseAction::Release) mouse.buttonDown = false;
}

}  // namespace

void DrawStatusLine() {
  if (StatusLineOn == 0) return;
  const MenuSettings& menu = Kit().menuSettings;
  KIT_StatusLine(0, StatusText, menu.menuAttr, menu.menuHotAttr);
}

pc::Event WaitEvent() {
  KitState& kit = Kit();
  DrawStatusLine();
  KIT_Refresh();
  pc::Event event;
  if (!kit.pending.empty()) {
    event = kit.pending.front();
    kit.pending.pop_front();
  } else {
    for (;;) {
      std::optional<pc::Event> read = kit.console->readEvent(-1);
      if (read) {
        event = *read;
        break;
      }
    }
  }
  Track(event);
  return event;
}

std::optional<pc::Event> PollEvent() {
  KitState& kit = Kit();
  DrawStatusLine();
  KIT_Refresh();
  std::optional<pc::Event> event;
  if (!kit.pending.empty()) {
    event = kit.pending.front();
    kit.pending.pop_front();
  } else {
    event = kit.console->readEvent(0);
  }
  if (event) Track(*event);
  return event;
}

void GiveBack(const std::vector<pc::Event>& events) {
  KitState& kit = Kit();
  kit.pending.insert(kit.pending.begin(), events.begin(), events.end());
}

}  // namespace tui::detail
