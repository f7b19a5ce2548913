// Editing inside an input line. The field is edited as a blank-padded buffer
// of its own width, so typing is limited to that width, and the caller's
// variable gets the text without leading and trailing blanks.
#include <algorithm>

#include "pc/composition.h"
#include "pc/keys.h"
#include "tui/kit_state.h"

namespace tui::detail {

namespace {

std::string Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// The cursor may stand behind the last cell only while the field is full,
// so that Backspace after the last typed character takes that character.
int LastCursor(const Control& c) {
  return c.buffer[static_cast<std::size_t>(c.width) - 1] != ' ' ? c.width : c.width - 1;
}

int TextEnd(const Control& c) {
  const std::size_t last = c.buffer.find_last_not_of(' ');
  const int end = last == std::string::npos ? 0 : static_cast<int>(last) + 1;
  return std::min(end, LastCursor(c));
}

bool Typable(std::uint16_t key) {
  const unsigned char ch = static_cast<unsigned char>(key & 0xFF);
  return ch >= 0x20 && ch != 0x7F;
}

// An accent sent after its letter: the letter before the cursor takes it.
void PutAccent(Control& c, std::uint16_t key) {
  const std::size_t at = static_cast<std::size_t>(c.cursor);
  const std::optional<unsigned char> accented =
      at > 0 ? pc::WithAccent(static_cast<unsigned char>(c.buffer[at - 1]), key) : std::nullopt;
  if (!accented) {
    KIT_ErrorTone();
    return;
  }
  c.buffer[at - 1] = static_cast<char>(*accented);
  c.edited = true;
}

}  // namespace

void LoadInputLine(Control& c) {
  c.buffer = c.variable->substr(0, static_cast<std::size_t>(c.width));
  c.buffer.resize(static_cast<std::size_t>(c.width), ' ');
  c.cursor = TextEnd(c);
  c.edited = false;
}

void StoreInputLine(Control& c, bool left) {
  if (c.edited) {
    *c.variable = Trim(c.buffer);
  } else if (left) {
    *c.variable = Trim(*c.variable);
  }
}

EditResult EditInputLine(Control& c, std::uint16_t key) {
  namespace k = pc::key;
  const std::size_t width = static_cast<std::size_t>(c.width);
  const std::size_t at = static_cast<std::size_t>(c.cursor);
  switch (key) {
    case k::Enter:
    case k::Tab:
    case k::Down: return EditResult::LeaveForward;
    case k::ShiftTab:
    case k::Up: return EditResult::LeaveBack;
    case k::Left:
      if (c.cursor == 0) return EditResult::LeaveBack;
      --c.cursor;
      return EditResult::Handled;
    case k::Right:
      if (c.cursor >= LastCursor(c)) return EditResult::LeaveForward;
      ++c.cursor;
      return EditResult::Handled;
    case k::Home: c.cursor = 0; return EditResult::Handled;
    case k::End: c.cursor = TextEnd(c); return EditResult::Handled;
    case k::Insert: Kit().insertMode = !Kit().insertMode; return EditResult::Handled;
    case k::Backspace:
      if (c.cursor > 0) {
        c.buffer.erase(at - 1, 1);
        c.buffer.push_back(' ');
        --c.cursor;
        c.edited = true;
      }
      return EditResult::Handled;
    case k::Delete:
      if (at < width) {
        c.buffer.erase(at, 1);
        c.buffer.push_back(' ');
        c.edited = true;
      }
      return EditResult::Handled;
    case k::Untypable:
      // Code page 437 cannot hold it: the field says so rather than losing it.
      KIT_ErrorTone();
      return EditResult::Handled;
    default: break;
  }
  if (pc::IsAccentKey(key)) {
    PutAccent(c, key);
    return EditResult::Handled;
  }
  if (!Typable(key)) return EditResult::NotMine;
  const char ch = static_cast<char>(key & 0xFF);
  if (Kit().insertMode) {
    // A full field takes nothing more: no typed character is pushed out.
    if (c.buffer[width - 1] != ' ') return EditResult::Handled;
    c.buffer.insert(at, 1, ch);
    c.buffer.resize(width);
  } else {
    if (at >= width) return EditResult::Handled;
    c.buffer[at] = ch;
  }
  c.cursor = std::min(c.cursor + 1, LastCursor(c));
  c.edited = true;
  return EditResult::Handled;
}

void PlaceInputCursor(const Window& window, const Control& c) {
  const Rect at = ControlRect(window, c);
  KIT_CursorAt(at.row, at.col + c.cursor);
}

void ClickInputLine(const Window& window, Control& c, int col) {
  const Rect at = ControlRect(window, c);
  if (col < at.col) return;  // a click on the label keeps the cursor
  c.cursor = std::clamp(col - at.col, 0, c.width - 1);
}

}  // namespace tui::detail
