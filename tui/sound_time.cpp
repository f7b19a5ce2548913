// Tones and pauses. The screen is presented first, so what the program drew
// before a beep or a wait is what the user sees during it.
#include "tui/kit_state.h"

namespace tui {

void KIT_Tone(int hertz, double ticks) {
  KIT_Refresh();
  detail::Kit().speaker->tone(hertz, ticks);
}

void KIT_ErrorTone() { KIT_Tone(ErrorTone.hertz, ErrorTone.ticks); }

void KIT_Pause(double ticks) {
  KIT_Refresh();
  detail::Kit().clock->pause(ticks);
}

}  // namespace tui
