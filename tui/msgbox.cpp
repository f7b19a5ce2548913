// The message box: a centred window sized to its two lines, the type mark,
// and its buttons. It shows no help itself; the caller does when the Hilfe
// number comes back.
#include <algorithm>
#include <array>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "tui/kit_state.h"

namespace tui {

using namespace detail;

namespace {

namespace k = pc::key;

struct BoxKind {
  std::string_view title;
  int markAttr;
  std::vector<std::string_view> buttons;
  int escResult;
  int helpResult;
};

const BoxKind& KindOf(char type) {
  static const BoxKind Error{" Fehler ", 0x4F, {"  ^OK  ", " ^Hilfe "}, 1, 2};
  static const BoxKind Question{" Frage ", 0x2F, {"  ^Ja  ", " ^Nein ", " ^Hilfe "}, 2, 3};
  static const BoxKind Information{" Info ", 0x1F, {"  ^OK  ", " ^Hilfe "}, 1, 2};
  if (type == '!') return Error;
  if (type == '?') return Question;
  return Information;
}

constexpr int MarkCol = 2;  // the type mark: a block of three cells
constexpr int MarkWidth = 3;
constexpr int LineCol = 7;  // the two lines
constexpr int ButtonRow = 5;
constexpr int ButtonGap = 3;
constexpr int BoxHeight = 7;
constexpr int RightMargin = 3;

// Opens the box sized to its lines, buttons and title, with the mark, the
// two lines and the buttons in it. A drag writes the box's position into row
// and col, so they belong to the caller and live as long as the box.
void OpenBox(int& row, int& col, const BoxKind& kind, char type, std::string_view line1,
             std::string_view line2) {
  int buttonsWidth = ButtonGap * (static_cast<int>(kind.buttons.size()) - 1);
  for (std::string_view b : kind.buttons) buttonsWidth += static_cast<int>(StripHot(b).size());
  const int lines = static_cast<int>(std::max(line1.size(), line2.size()));
  const int width = std::min(pc::ScreenCols, std::max({LineCol + lines + RightMargin, buttonsWidth + 4,
                                                       static_cast<int>(kind.title.size()) + 4}));
  KIT_WinOpen(row, col, BoxHeight, width, kind.title, Kit().dialog.frameStyle);
  const Window& box = *TopWindow();
  std::string mark(MarkWidth, ' ');
  mark[MarkWidth / 2] = type == '!' || type == '?' ? type : 'i';
  WriteText(box.row + 2, box.col + MarkCol, mark, kind.markAttr);
  KIT_Text(2, LineCol, line1);
  KIT_Text(3, LineCol, line2);
  int buttonCol = (width - buttonsWidth) / 2;
  for (std::string_view b : kind.buttons) {
    KIT_Button(ButtonRow, buttonCol, b);
    buttonCol += static_cast<int>(StripHot(b).size()) + ButtonGap;
  }
}

}  // namespace

int KIT_MsgBox(std::string_view line1, std::string_view line2, char type) {
  KitState& kit = Kit();
  const BoxKind& kind = KindOf(type);
  const pc::Cursor cursor = kit.screen.cursor;
  KIT_CursorHide();
  int row = 0;
  int col = 0;
  OpenBox(row, col, kind, type, line1, line2);

  const int count = static_cast<int>(kind.buttons.size());
  int result = 0;
  std::uint16_t endKey = 0;
  while (result == 0) {
    Window& w = *TopWindow();
    DrawControls(w);
    const pc::Event e = WaitEvent();
    if (e.isKey()) {
      const std::uint16_t key = e.key;
      if (key == k::Enter) {
        result = w.focus + 1;
      } else if (key == k::Esc) {
        result = kind.escResult;
      } else if (key == k::F1) {
        result = kind.helpResult;
      } else if (key == k::Tab || key == k::Right) {
        w.focus = (w.focus + 1) % count;
      } else if (key == k::ShiftTab || key == k::Left) {
        w.focus = (w.focus + count - 1) % count;
      } else {
        // Alt with a hot letter chooses its button; every other key,
        // a letter alone included, is ignored, so a stray key cannot answer.
        const unsigned char letter = AltLetterOf(key);
        const int index = letter == 0 ? -1 : ControlByHotLetter(w, letter);
        if (index >= 0) result = index + 1;
      }
      endKey = key;
      continue;
    }
    if (e.mouse.action != pc::MouseAction::Press || e.mouse.button != 0) continue;
    const int r = e.mouse.row + 1;
    const int c = e.mouse.col + 1;
    const int index = ControlAt(w, r, c);
    if (index >= 0) {
      result = index + 1;
      endKey = k::Enter;
    } else if (OnDragLine(w, r, c)) {
      FollowDrag(e.mouse);
    }
  }
  KIT_WinClose();
  kit.screen.cursor = cursor;
  kit.lastKey = endKey;
  return result;
}

}  // namespace tui
