// Every wait for input goes through here: the status line is drawn and the
// screen presented first, so what the user sees is always what the program
// drew. While more input is already waiting the frame is left out: it would
// be overtaken at once, and a burst of keys then ends in one frame that shows
// where they led. Console exceptions pass through untouched.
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

namespace {

// Presents the screen unless input is waiting, in the toolkit or at the console.
void PresentUnlessInputWaiting() {
  KitState& kit = Kit();
  if (kit.pending.empty() && !(kit.console && kit.console->inputWaiting())) KIT_Refresh();
}

}  // namespace

pc::Event WaitEvent() {
  KitState& kit = Kit();
  DrawStatusLine();
  PresentUnlessInputWaiting();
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
  PresentUnlessInputWaiting();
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
