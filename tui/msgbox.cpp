// The message box: a centred window sized to its two lines, the type mark,
// and its buttons. It shows no help itself; the caller does when the Hilfe
// number comes back.
#include <algorithm>
#include <array>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "tui/colors.h"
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
  static const BoxKind Error{" Fehler ", color::ErrorMark, {"  ^OK  ", " ^Hilfe "}, 1, 2};
  static const BoxKind Question{" Frage ", color::QuestionMark, {"  ^Ja  ", " ^Nein ", " ^Hilfe "}, 2, 3};
  static const BoxKind Information{" Info ", color::InformationMark, {"  ^OK  ", " ^Hilfe "}, 1, 2};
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
static_assert(KIT_MsgBoxLineWidth == pc::ScreenCols - LineCol - RightMargin);

}  // namespace

namespace {

int ButtonsWidth(const BoxKind& kind) {
  int width = ButtonGap * (static_cast<int>(kind.buttons.size()) - 1);
  for (std::string_view b : kind.buttons) width += static_cast<int>(StripHot(b).size());
  return width;
}

// Opens the box with its mark, its two lines and its buttons. A drag writes
// the box's place into `row` and `col`, so they belong to the caller.
void OpenBox(int& row, int& col, std::string_view line1, std::string_view line2, char type,
             const BoxKind& kind) {
  KitState& kit = Kit();
  const int buttonsWidth = ButtonsWidth(kind);
  const int lines = static_cast<int>(std::max(line1.size(), line2.size()));
  const int width = std::min(pc::ScreenCols, std::max({LineCol + lines + RightMargin, buttonsWidth + 4,
                                                       static_cast<int>(kind.title.size()) + 4}));
  row = 0;
  col = 0;
  KIT_WinOpen(row, col, BoxHeight, width, kind.title, kit.dialog.frameStyle);
  const Window& box = *TopWindow();
  std::string mark(MarkWidth, ' ');
  mark[MarkWidth / 2] = type == '!' || type == '?' ? type : 'i';
  WriteText(box.row + 2, box.col + MarkCol, mark, kind.markAttr);
  KIT_Text(2, LineCol, line1);
  KIT_Text(3, LineCol, line2);
  KIT_ReadAt(box.row + 2, box.col + LineCol);
  int buttonCol = (width - buttonsWidth) / 2;
  for (std::string_view b : kind.buttons) {
    KIT_Button(ButtonRow, buttonCol, b);
    buttonCol += static_cast<int>(StripHot(b).size()) + ButtonGap;
  }
}

// The answer a key gives, or 0 while the box stays.
int AnswerToKey(Window& w, const BoxKind& kind, std::uint16_t key) {
  const int count = static_cast<int>(kind.buttons.size());
  if (key == k::Enter) return w.focus + 1;
  if (key == k::Esc) return kind.escResult;
  if (key == k::F1) return kind.helpResult;
  if (key == k::Tab || key == k::Right) {
    w.focus = (w.focus + 1) % count;
  } else if (key == k::ShiftTab || key == k::Left) {
    w.focus = (w.focus + count - 1) % count;
  } else {
    // Alt with a hot letter chooses its button; every other key,
    // a letter alone included, is ignored, so a stray key cannot answer.
    const unsigned char letter = AltLetterOf(key);
    const int index = letter == 0 ? -1 : ControlByHotLetter(w, letter);
    if (index >= 0) return index + 1;
  }
  return 0;
}

// The answer a mouse press gives (a click on a button), or 0.
int AnswerToMouse(Window& w, const pc::MouseEvent& mouse) {
  if (mouse.action != pc::MouseAction::Press || mouse.button != 0) return 0;
  const int r = mouse.row + 1;
  const int c = mouse.col + 1;
  const int index = ControlAt(w, r, c);
  if (index >= 0) return index + 1;
  if (OnDragLine(w, r, c)) FollowDrag(mouse);
  return 0;
}

}  // namespace

int KIT_MsgBox(std::string_view line1, std::string_view line2, char type) {
  KitState& kit = Kit();
  const BoxKind& kind = KindOf(type);
  const pc::Cursor cursor = kit.screen.cursor;
  KIT_CursorHide();
  int row = 0;
  int col = 0;
  OpenBox(row, col, line1, line2, type, kind);

  int result = 0;
  std::uint16_t endKey = 0;
  while (result == 0) {
    Window& w = *TopWindow();
    DrawControls(w);
    const pc::Event e = WaitEvent();
    if (e.isKey()) {
      result = AnswerToKey(w, kind, e.key);
      endKey = e.key;
    } else {
      result = AnswerToMouse(w, e.mouse);
      if (result != 0) endKey = k::Enter;
    }
  }
  KIT_WinClose();
  kit.screen.cursor = cursor;
  kit.lastKey = endKey;
  return result;
}

}  // namespace tui
