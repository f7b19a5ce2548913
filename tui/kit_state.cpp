// The toolkit's state lives here, in one place, so that KIT_Init can put all
// of it back to its starting values between two scenarios.
#include "tui/kit_state.h"

namespace tui {

std::string StatusText;
int StatusLineOn = 0;
int MenuSelMenu = 0;
int MenuSelItemArr[2] = {0, 0};
int MouseHit = 0;

// The colour sets a fresh toolkit starts with: the ones both programs pick.
constexpr int StartDialogScheme = 4;
constexpr int StartHelpScheme = 1;

namespace detail {

KitState& Kit() {
  static KitState state;
  return state;
}

}  // namespace detail

void KIT_Init(pc::Console& console, pc::Clock& clock, pc::Speaker& speaker) {
  detail::KitState& kit = detail::Kit();
  kit = detail::KitState{};
  kit.console = &console;
  kit.clock = &clock;
  kit.speaker = &speaker;
  StatusText.clear();
  StatusLineOn = 0;
  MenuSelMenu = 0;
  MenuSelItemArr[0] = MenuSelItemArr[1] = 0;
  MouseHit = 0;
  KIT_ColorScheme(StartDialogScheme);
  KIT_HelpScheme(StartHelpScheme);
}

pc::Screen& KIT_Screen() { return detail::Kit().screen; }

void KIT_Refresh() {
  detail::KitState& kit = detail::Kit();
  if (kit.console) kit.console->present(kit.screen);
}

pc::Clock& KIT_Clock() { return *detail::Kit().clock; }
pc::Console& KIT_Console() { return *detail::Kit().console; }

std::uint16_t KIT_LastKey() { return detail::Kit().lastKey; }

}  // namespace tui
