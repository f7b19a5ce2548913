// The pull-down menu bar: the program title at the left end, the menu titles
// after it, a pull-down under the chosen title, and hot keys that choose an
// item from anywhere in the bar.
#include <algorithm>

#include "pc/keys.h"
#include "tui/kit_state.h"

namespace tui {

using namespace detail;

namespace {

namespace k = pc::key;

const std::string Separator = "-";

struct PullDown {
  bool open = false;
  int menu = 0;  // index
  int item = 0;  // index of the highlighted item
  Rect box;
  Rect savedRect;
  std::vector<pc::Cell> saved;
};

std::vector<std::string> ParseItems(std::string_view items) {
  // "{kx[]" starts the list, "}" ends it; every item ends with ":".
  if (!items.empty() && items.front() == '{') {
    items.remove_prefix(1);
    const std::size_t close = items.find(']');
    if (close != std::string_view::npos && items.substr(0, close).find(':') == std::string_view::npos)
      items.remove_prefix(close + 1);
  }
  if (!items.empty() && items.back() == '}') items.remove_suffix(1);
  std::vector<std::string> out;
  while (!items.empty()) {
    const std::size_t end = items.find(':');
    out.emplace_back(items.substr(0, end));
    if (end == std::string_view::npos) break;
    items.remove_prefix(end + 1);
  }
  return out;
}

bool IsSeparator(const std::string& item) { return item == Separator; }

int TitleWidth(const Menu& m) { return static_cast<int>(StripHot(m.title).size()); }

void DrawBar(int highlight) {
  const KitState& kit = Kit();
  const MenuSettings& s = kit.menuSettings;
  for (int c = 1; c <= pc::ScreenCols; ++c) SetCell(s.row, c, ' ', s.barAttr);
  WriteText(s.row, 1, kit.menuTitle, s.titleAttr);
  for (std::size_t i = 0; i < kit.menus.size(); ++i) {
    const Menu& m = kit.menus[i];
    if (static_cast<int>(i) == highlight) {
      // The highlight takes one blank on either side of the title.
      for (int c = m.col - 1; c <= m.col + TitleWidth(m); ++c) SetCell(s.row, c, ' ', s.menuSelectAttr);
      WriteHotText(s.row, m.col, m.title, s.menuSelectAttr, s.menuSelectAttr);
    } else {
      WriteHotText(s.row, m.col, m.title, s.menuAttr, s.menuHotAttr);
    }
  }
}

int MenuAtColumn(int col) {
  const std::vector<Menu>& menus = Kit().menus;
  for (std::size_t i = 0; i < menus.size(); ++i)
    if (col >= menus[i].col - 1 && col <= menus[i].col + TitleWidth(menus[i])) return static_cast<int>(i);
  return -1;
}

int MenuByLetter(unsigned char letter) {
  if (letter == 0) return -1;
  const std::vector<Menu>& menus = Kit().menus;
  for (std::size_t i = 0; i < menus.size(); ++i)
    if (HotLetter(menus[i].title) == letter) return static_cast<int>(i);
  return -1;
}

int ItemByLetter(const Menu& m, unsigned char letter) {
  if (letter == 0) return -1;
  for (std::size_t i = 0; i < m.items.size(); ++i)
    if (!IsSeparator(m.items[i]) && HotLetter(m.items[i]) == letter) return static_cast<int>(i);
  return -1;
}

// The next item that is not a separator, wrapping around; -1 if none.
int StepItem(const Menu& m, int from, int step) {
  const int n = static_cast<int>(m.items.size());
  for (int k = 1; k <= n; ++k) {
    const int i = ((from + step * k) % n + n) % n;
    if (!IsSeparator(m.items[static_cast<std::size_t>(i)])) return i;
  }
  return -1;
}

void DrawPullDown(const PullDown& p) {
  const KitState& kit = Kit();
  const MenuSettings& s = kit.menuSettings;
  const Menu& m = kit.menus[static_cast<std::size_t>(p.menu)];
  const Rect& b = p.box;
  DrawFrame(b.row, b.col, b.height, b.width, s.frame, s.frameAttr);
  const bool doubleLine = s.frame == 2;
  for (std::size_t i = 0; i < m.items.size(); ++i) {
    const int r = b.row + 1 + static_cast<int>(i);
    if (IsSeparator(m.items[i])) {
      // A line across the pull-down, joined to the frame.
      for (int c = b.col + 1; c < b.col + b.width - 1; ++c) SetCell(r, c, 0xC4, s.frameAttr);
      if (s.frame != 0) {
        SetCell(r, b.col, doubleLine ? 0xC7 : 0xC3, s.frameAttr);
        SetCell(r, b.col + b.width - 1, doubleLine ? 0xB6 : 0xB4, s.frameAttr);
      }
      continue;
    }
    const bool chosen = static_cast<int>(i) == p.item;
    const int attr = chosen ? s.itemSelectAttr : s.itemAttr;
    for (int c = b.col + 1; c < b.col + b.width - 1; ++c) SetCell(r, c, ' ', attr);
    WriteHotText(r, b.col + 2, m.items[i], attr, chosen ? s.itemSelectAttr : s.itemHotAttr);
  }
}

void OpenPullDown(PullDown& p, int menu) {
  const KitState& kit = Kit();
  const MenuSettings& s = kit.menuSettings;
  const Menu& m = kit.menus[static_cast<std::size_t>(menu)];
  int textWidth = 0;
  for (const std::string& item : m.items) textWidth = std::max(textWidth, static_cast<int>(StripHot(item).size()));
  const int width = textWidth + 4;
  const int height = static_cast<int>(m.items.size()) + 2;
  // The pull-down stays inside the area of the settings.
  int col = std::max(s.left, std::min(m.col - 1, s.right - width + 1));
  int row = std::max(s.top, std::min(s.row + 1, s.bottom - height + 1));
  p.open = true;
  p.menu = menu;
  p.box = Rect{row, col, height, width};
  p.item = StepItem(m, -1, 1);
  p.savedRect = CoverRect(row, col, height, width, s.shadow);
  p.saved = SaveRect(p.savedRect);
  DrawPullDown(p);
  DrawShadow(row, col, height, width, s.shadow);
}

void ClosePullDown(PullDown& p) {
  if (!p.open) return;
  RestoreRect(p.savedRect, p.saved);
  p.open = false;
}

const MenuHotkeyEntry* HotkeyFor(std::uint16_t key) {
  for (const MenuHotkeyEntry& h : Kit().menuHotkeys)
    if (h.key == key) return &h;
  return nullptr;
}

}  // namespace

MenuSettings& KIT_MenuSettings() { return Kit().menuSettings; }

void KIT_MenuBarInit(std::string_view title) {
  KitState& kit = Kit();
  kit.menuTitle = std::string(title);
  kit.menus.clear();
  kit.menuHotkeys.clear();
  kit.menuCurrent = 0;
  DrawBar(-1);
}

void KIT_MenuAdd(std::string_view title, std::string_view items) {
  KitState& kit = Kit();
  const int spacing = kit.menuSettings.spacing;
  const int col = kit.menus.empty() ? 1 + static_cast<int>(kit.menuTitle.size()) + spacing
                                    : kit.menus.back().col + TitleWidth(kit.menus.back()) + spacing;
  kit.menus.push_back(Menu{std::string(title), col, ParseItems(items)});
  DrawBar(-1);
}

void KIT_MenuHotkey(std::uint16_t key, int menu, int flag, int item) {
  Kit().menuHotkeys.push_back(MenuHotkeyEntry{key, menu, flag, item});
}

void KIT_MenuRun() {
  KitState& kit = Kit();
  const int count = static_cast<int>(kit.menus.size());
  int current = std::clamp(kit.menuCurrent, 0, std::max(0, count - 1));
  PullDown pull;
  bool pressedOnBar = false;
  KIT_CursorHide();

  const auto end = [&](std::uint16_t key, int menu, int item) {
    ClosePullDown(pull);
    DrawBar(-1);
    kit.menuCurrent = current;
    kit.lastKey = key;
    MenuSelMenu = menu;
    MenuSelItemArr[0] = menu;
    MenuSelItemArr[1] = item;
  };
  const auto open = [&](int menu) {
    ClosePullDown(pull);
    current = menu;
    DrawBar(current);
    OpenPullDown(pull, menu);
  };

  for (;;) {
    DrawBar(count > 0 ? current : -1);
    if (pull.open) DrawPullDown(pull);
    const pc::Event e = WaitEvent();

    if (e.isKey()) {
      const std::uint16_t key = e.key;
      if (const MenuHotkeyEntry* h = HotkeyFor(key)) {
        if (h->flag != 0) {
          end(key, h->menu, h->item);
        } else {
          end(key, 0, 0);
        }
        return;
      }
      if (key == k::Esc) {
        if (pull.open) {
          ClosePullDown(pull);
          continue;
        }
        end(key, 0, 0);
        return;
      }
      if (count == 0) continue;
      const unsigned char alt = AltLetterOf(key);
      const unsigned char typed = alt != 0 ? 0 : UpperCase(static_cast<unsigned char>(key & 0xFF));
      const Menu* menu = pull.open ? &kit.menus[static_cast<std::size_t>(pull.menu)] : nullptr;
      if (alt != 0) {
        const int m = MenuByLetter(alt);
        if (m >= 0) {
          open(m);
          continue;
        }
      }
      if (menu) {
        const int byLetter = ItemByLetter(*menu, alt != 0 ? alt : typed);
        if (byLetter >= 0) {
          end(k::Enter, pull.menu + 1, byLetter + 1);
          return;
        }
        switch (key) {
          case k::Up: pull.item = StepItem(*menu, pull.item, -1); break;
          case k::Down: pull.item = StepItem(*menu, pull.item, 1); break;
          case k::Home: pull.item = StepItem(*menu, -1, 1); break;
          case k::End: pull.item = StepItem(*menu, 0, -1); break;
          case k::Left: open((current + count - 1) % count); break;
          case k::Right: open((current + 1) % count); break;
          case k::F10: ClosePullDown(pull); break;
          case k::Enter:
            if (pull.item >= 0) {
              end(k::Enter, pull.menu + 1, pull.item + 1);
              return;
            }
            break;
          default: break;
        }
        continue;
      }
      switch (key) {
        case k::Left: current = (current + count - 1) % count; break;
        case k::Right: current = (current + 1) % count; break;
        case k::Down:
        case k::Enter:
        case k::F10: open(current); break;
        default: {
          const int m = MenuByLetter(typed);
          if (m >= 0) open(m);
          break;
        }
      }
      continue;
    }

    if (e.mouse.button != 0 || count == 0) continue;
    const int row = e.mouse.row + 1;
    const int col = e.mouse.col + 1;
    const bool inPull = pull.open && pull.box.contains(row, col);
    const int item = inPull ? row - pull.box.row - 1 : -1;
    const Menu* menu = pull.open ? &kit.menus[static_cast<std::size_t>(pull.menu)] : nullptr;
    const bool onItem = menu && item >= 0 && item < static_cast<int>(menu->items.size()) &&
                        !IsSeparator(menu->items[static_cast<std::size_t>(item)]);
    switch (e.mouse.action) {
      case pc::MouseAction::Press: {
        pressedOnBar = false;
        if (row == kit.menuSettings.row) {
          const int m = MenuAtColumn(col);
          if (m < 0) break;
          pressedOnBar = true;
          if (pull.open && pull.menu == m) {
            ClosePullDown(pull);
          } else {
            open(m);
          }
        } else if (onItem) {
          end(k::Enter, pull.menu + 1, item + 1);
          return;
        } else if (pull.open && !inPull) {
          ClosePullDown(pull);
        }
        break;
      }
      case pc::MouseAction::Drag:
        if (onItem) pull.item = item;
        break;
      case pc::MouseAction::Release:
        // Pressed on a title and let go on an item: that item.
        if (pressedOnBar && onItem) {
          end(k::Enter, pull.menu + 1, item + 1);
          return;
        }
        pressedOnBar = false;
        break;
    }
  }
}

}  // namespace tui
