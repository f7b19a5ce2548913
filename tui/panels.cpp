// Panels: framed areas without controls (the installer's progress and
// read-me frames). They share the window stack, so they close in order.
#include <algorithm>

#include "dos/runtime_error.h"
#include "tui/kit_state.h"

namespace tui {

using namespace detail;

namespace {

constexpr int MaxPanels = 50;
constexpr int TitleInset = 4;  // positions 1 and 4 start, 3 and 6 end this far in
const std::string CloseBox = "[\xFE]";

// Windows share the stack with panels but are left out here, so they do not use up MaxPanels.
int PanelCount() {
  const std::vector<Window>& windows = Kit().windows;
  return static_cast<int>(
      std::count_if(windows.begin(), windows.end(), [](const Window& w) { return w.panel; }));
}

}  // namespace

void KIT_PanelOpen(int row, int col, int height, int width, int attr, int frame, int shadow) {
  if (PanelCount() >= MaxPanels) throw dos::RuntimeError(dos::err::OutOfMemory, "too many panels open");
  Window p;
  p.panel = true;
  p.row = row;
  p.col = col;
  p.height = height;
  p.width = width;
  p.attr = attr;
  p.frameAttr = attr;
  p.frame = frame;
  p.shadow = shadow;
  // Must come before the drawing below: PushWindow saves the cells under the panel and its shadow,
  // and CloseTop puts them back.
  PushWindow(std::move(p));
  for (int r = row; r < row + height; ++r)
    for (int c = col; c < col + width; ++c) SetCell(r, c, ' ', attr);
  KIT_Box(row, col, height, width, attr, frame, shadow, 1);
}

// Without this call the panel can be neither dragged nor closed by a click: OnDragLine and
// OnCloseBox both ask for handles.
void KIT_PanelHandles() {
  Window* p = TopWindow();
  if (!p || !p->panel) return;
  p->handles = true;
  // The three cells from col + 2 on are the ones OnCloseBox tests and Hit turns into Esc.
  WriteText(p->row, p->col + 2, CloseBox, p->frameAttr);
}

// An attr of 0 takes the panel's own colour. With col 10, width 40 and a text of 6, left is 14,
// centre 27 and right 40, so the right one ends at 45, four cells short of the corner.
void KIT_PanelTitle(int position, std::string_view text, int attr) {
  const Window* p = TopWindow();
  if (!p) return;
  const int a = attr == 0 ? p->attr : attr;
  const int len = static_cast<int>(text.size());
  const int bottom = p->row + p->height - 1;
  const int left = p->col + TitleInset;
  const int centre = p->col + std::max(0, (p->width - len) / 2);
  const int right = p->col + p->width - TitleInset - len;
  switch (position) {
    case 1: WriteText(p->row, left, text, a); break;
    case 2: WriteText(p->row, centre, text, a); break;
    case 3: WriteText(p->row, right, text, a); break;
    case 4: WriteText(bottom, left, text, a); break;
    case 5: WriteText(bottom, centre, text, a); break;
    case 6: WriteText(bottom, right, text, a); break;
    case 7:
      // A title band: the first inside row takes the colour.
      KIT_FillAttr(p->row + 1, p->col + 1, 1, p->width - 2, a);
      WriteText(p->row + 1, centre, text, a);
      break;
    default: WriteText(p->row, p->col, text, a); break;
  }
}

int KIT_DragWindow(int& row, int& col) {
  KitState& kit = Kit();
  Window* top = TopWindow();
  if (!top || !kit.haveLastEvent || !kit.lastEvent.isMouse() || !kit.mouse.buttonDown) return 0;
  const pc::MouseEvent press = kit.lastEvent.mouse;
  if (press.action != pc::MouseAction::Press || !OnDragLine(*top, press.row + 1, press.col + 1)) return 0;
  // The press is used up here, so a second call cannot start another drag from it.
  kit.haveLastEvent = false;
  if (!FollowDrag(press)) return 0;
  // KIT_PanelOpen stores no rowOut or colOut, so the caller learns the new position only here.
  row = TopWindow()->row;
  col = TopWindow()->col;
  return 1;
}

void KIT_PanelClose() { CloseTop(); }

}  // namespace tui
