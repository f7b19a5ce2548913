// Waiting for a key or a click outside of dialogs (the viewer's loop), and
// what the last click hit: a window record, a scroll bar part, a panel's close
// box, or nothing.
#include "pc/keys.h"
#include "tui/kit_state.h"

namespace tui {

using namespace detail;

namespace {

// The newest record that holds the position, as a 1-based number, or 0.
int RecordAt(int row, int col) {
  const std::vector<Record>& records = Kit().records;
  for (std::size_t i = records.size(); i > 0; --i)
    if (records[i - 1].rect.contains(row, col)) return static_cast<int>(i);
  return 0;
}

std::uint16_t ArrowKey(const Record& r, bool forward) {
  namespace k = pc::key;
  if (r.horizontal) return forward ? k::Right : k::Left;
  return forward ? k::Down : k::Up;
}

// Works out what a press hit and the key it stands for.
std::uint16_t Hit(const pc::MouseEvent& press) {
  KitState& kit = Kit();
  MouseState& mouse = kit.mouse;
  const int row = press.row + 1;
  const int col = press.col + 1;
  mouse.hitAny = true;
  const Window* top = TopWindow();
  if (top && OnCloseBox(*top, row, col)) {
    // The close box stands for Esc.
    MouseHit = -1;
    mouse.hitRect = Rect{top->row, top->col + 2, 1, 3};
    return pc::key::Esc;
  }
  const int number = RecordAt(row, col);
  if (number == 0) {
    MouseHit = -1;
    mouse.hitRect = Rect{row, col, 1, 1};
    return 0;
  }
  const Record& r = kit.records[static_cast<std::size_t>(number - 1)];
  mouse.hitRect = r.rect;
  switch (r.part) {
    case RecordPart::Plain: MouseHit = number; return r.key;
    case RecordPart::Track:
      MouseHit = r.bar;
      mouse.clickPercent = PercentAt(r.length, r.horizontal ? col - r.rect.col : row - r.rect.row);
      return 0;
    case RecordPart::ArrowBack: MouseHit = r.bar; return ArrowKey(r, false);
    case RecordPart::ArrowForward: MouseHit = r.bar; return ArrowKey(r, true);
  }
  return 0;
}

}  // namespace

// flag 0 only looks whether something is there (0 when not); any other value
// waits.
std::uint16_t KIT_WaitKey(int flag) {
  KitState& kit = Kit();
  for (;;) {
    pc::Event e;
    if (flag == 0) {
      const std::optional<pc::Event> polled = PollEvent();
      if (!polled) {
        MouseHit = 0;
        kit.lastKey = 0;
        return 0;
      }
      e = *polled;
    } else {
      e = WaitEvent();
    }
    if (e.isKey()) {
      kit.lastEvent = e;
      kit.haveLastEvent = true;
      MouseHit = 0;
      kit.lastKey = e.key;
      return e.key;
    }
    // Only a press of the left button is a click; releases and moves come
    // with it and are looked at by whoever follows the click.
    if (e.mouse.action != pc::MouseAction::Press || e.mouse.button != 0) continue;
    kit.lastEvent = e;
    kit.haveLastEvent = true;
    kit.lastKey = Hit(e.mouse);
    return kit.lastKey;
  }
}

int KIT_ScrollHit() { return MouseHit; }

int KIT_ScrollClickPos() { return Kit().mouse.clickPercent; }

void KIT_MousePos(int& row, int& col) {
  row = Kit().mouse.row;
  col = Kit().mouse.col;
}

bool KIT_MouseStillOnHit() {
  MouseState& mouse = Kit().mouse;
  if (!mouse.hitAny) return false;
  // Wait for the button to come up; where it does decides.
  std::vector<pc::Event> keys;
  while (mouse.buttonDown) {
    const pc::Event e = WaitEvent();
    if (e.isKey()) keys.push_back(e);
  }
  GiveBack(keys);
  return mouse.hitRect.contains(mouse.row, mouse.col);
}

void KIT_MouseShow() { ++Kit().mouse.visible; }
void KIT_MouseHide() { --Kit().mouse.visible; }

}  // namespace tui
