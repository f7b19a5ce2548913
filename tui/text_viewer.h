#pragma once
// The scrolling viewer for a list of text lines inside a frame the caller drew.
#include <functional>

#include "tui/line_store.h"

namespace tui {

// The two programs' viewers differ in a few points: the trainer's runs inside
// a dialog and shows help on F1; the installer's runs inside a panel that can
// be dragged and shows a position indicator.
struct ViewerStyle {
  enum class Kind { Trainer, Installer };
  Kind kind = Kind::Trainer;
  std::function<void()> onHelp;  // the trainer's F1
};

// lines run from index 0 (the lower bound) to lines.size() - 1 (the upper
// bound). row and col are the frame's top-left corner; the installer's viewer
// writes a dragged position back. Returns CurLine; the ending key is KIT_LastKey.
int TextViewer(int& row, int& col, int height, int width, LineView lines, int attr, const ViewerStyle& style);

}  // namespace tui
