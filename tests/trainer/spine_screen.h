#pragma once
// What the spine's scenarios look for on the screen and in the frames.
#include <string>

#include "pc/cp437.h"
#include "pc/screen.h"
#include "pc/scripted_console.h"

namespace trainer_test {

// The main loop's status line for a block range text, padded to the row.
inline std::string MainStatusRow(const std::string& rangeText, bool germanFirst = false) {
  std::string row = " Bitte Menüpunkt auswählen"_cp + std::string(20, ' ') +
                    (germanFirst ? "Modus: D/F  Vokabelblock:" : "Modus: F/D  Vokabelblock:") + rangeText;
  row.resize(pc::ScreenCols, ' ');
  return row;
}

inline bool FrameContains(const pc::Screen& frame, const std::string& cp437) {
  for (int r = 0; r < pc::ScreenRows; ++r)
    if (frame.text(r, 0, pc::ScreenCols).find(cp437) != std::string::npos) return true;
  return false;
}

// Whether any frame presented so far showed the text.
inline bool AnyFrameContains(const pc::ScriptedConsole& console, const std::string& cp437) {
  for (const pc::Screen& frame : console.frames)
    if (FrameContains(frame, cp437)) return true;
  return false;
}

// Rows 2 to 24 all desktop pattern (0xB1 light grey on blue).
inline bool ShowsBareDesktop(const pc::Screen& screen) {
  for (int r = 1; r < pc::ScreenRows - 1; ++r)
    for (int c = 0; c < pc::ScreenCols; ++c)
      if (screen.cell(r, c) != pc::Cell{0xB1, 0x17}) return false;
  return true;
}

}  // namespace trainer_test
