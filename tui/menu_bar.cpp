// The pull-down menu bar: the program title at the left end, the menu titles
// after it, a pull-down under the chosen title, and hot keys that choose an
// item from anywhere in the bar.
#include <algorithm>
#include <optional>

#include "pc/keys.h"
#include "tui/kit_state.h"

namespace tui {

using namespace detail;

namespace {

namespace k = pc::key;

const std::string Separator = "-";

// item is -1 when the menu has no item but separators. saved holds the cells under savedRect,
// shadow included, and matches the screen only while open is true.
struct PullDown {
  bool open = false;
  int menu = 0;  // index
  int item = 0;  // index of the highlighted item
  Rect box;
  Rect savedRect;
  std::vector<pc::Cell> saved;
};

// With "{kx[]A:B:}" the brace goes first, then all up to the "]", then the closing brace; "A:B:"
// is left and gives "A" and "B".
std::vector<std::string> ParseItems(std::string_view items) {
  // "{kx[]" starts the list, "}" ends it; every item ends with ":".
  if (!items.empty() && items.front() == '{') {
    items.remove_prefix(1);
    const std::size_t close = items.find(']');
    // A "]" that comes after a ":" belongs to an item's text, so nothing is cut off then.
    if (close != std::string_view::npos && items.substr(0, close).find(':') == std::string_view::npos)
      items.remove_prefix(close + 1);
  }
  if (!items.empty() && items.back() == '}') items.remove_suffix(1);
  std::vector<std::string> out;
  while (!items.empty()) {
    const std::size_t end = items.find(':');
    out.emplace_back(items.substr(0, end));
    // A last item without its ":" still counts. With the ":" the rest is empty and the loop ends,
    // so no empty item is added.
    if (end == std::string_view::npos) break;
    items.remove_prefix(end + 1);
  }
  return out;
}

bool IsSeparator(const std::string& item) { return item == Separator; }

// Counts screen cells, so the "^" marker is left out: "^Datei" is 5 wide.
int TitleWidth(const Menu& m) { return static_cast<int>(StripHot(m.title).size()); }

// Takes the index of the title to highlight, or -1 for none. The whole row is blanked first, which
// also wipes the previous highlight.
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

// A title answers to the same cells its highlight covers, one blank on either side included: a
// title 5 wide at column 10 takes columns 9 to 15.
int MenuAtColumn(int col) {
  const std::vector<Menu>& menus = Kit().menus;
  for (std::size_t i = 0; i < menus.size(); ++i)
    if (col >= menus[i].col - 1 && col <= menus[i].col + TitleWidth(menus[i])) return static_cast<int>(i);
  return -1;
}

int MenuByLetter(unsigned char letter) {
  // HotLetter gives 0 for a title without a marker, so a letter of 0 would otherwise match such a
  // title.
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
    // The remainder of a negative number is negative in C++, hence the added n and the second
    // remainder. With 3 items, from 0 and step -1 give -1, then 2, the last item. From -1 with
    // step 1 the search starts at item 0. At k = n it is back at its start, so a lone item finds
    // itself.
    const int i = ((from + step * k) % n + n) % n;
    if (!IsSeparator(m.items[static_cast<std::size_t>(i)])) return i;
  }
  return -1;
}

// Draws box and items but no shadow, and touches nothing outside the box, so it can be repeated
// while the pull-down is open without saving the screen again.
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
        // 0xC7 and 0xB6 join a single line to a double frame, 0xC3 and 0xB4 join it to a single
        // one.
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
  for (const std::string& item : m.items)
    textWidth = std::max(textWidth, static_cast<int>(StripHot(item).size()));
  // Two frame cells and one blank on either side of the longest item; the height adds the two
  // frame rows.
  const int width = textWidth + 4;
  const int height = static_cast<int>(m.items.size()) + 2;
  // The pull-down stays inside the area of the settings.
  int col = std::max(s.left, std::min(m.col - 1, s.right - width + 1));
  // The far edge is applied first and the near edge last, so a box too large for the area starts
  // at its top or left. With right = 80 and a width of 20 the column is at most 61, even for a
  // title at column 70.
  int row = std::max(s.top, std::min(s.row + 1, s.bottom - height + 1));
  p.open = true;
  p.menu = menu;
  p.box = Rect{row, col, height, width};
  p.item = StepItem(m, -1, 1);
  p.savedRect = CoverRect(row, col, height, width, s.shadow);
  // The screen must be saved before anything is drawn, or closing would put the pull-down itself
  // back.
  p.saved = SaveRect(p.savedRect);
  DrawPullDown(p);
  DrawShadow(row, col, height, width, s.shadow);
}

void ClosePullDown(PullDown& p) {
  // Callers close without asking whether it is open; restoring twice would paint old cells over
  // newer ones.
  if (!p.open) return;
  RestoreRect(p.savedRect, p.saved);
  p.open = false;
}

const MenuHotkeyEntry* HotkeyFor(std::uint16_t key) {
  // The first entry added for a key wins over later ones with the same key.
  for (const MenuHotkeyEntry& h : Kit().menuHotkeys)
    if (h.key == key) return &h;
  return nullptr;
}

// One run of the bar: the highlighted title, the pull-down under it, and
// whether the last press went down on a title.
struct MenuRun {
  // The run starts on the title the last one ended on. The inner max keeps the clamp's bounds in
  // order when there are no menus. current is worked out from count, so count must stay declared
  // before it.
  explicit MenuRun(KitState& k)
      : kit(k),
        count(static_cast<int>(k.menus.size())),
        current(std::clamp(k.menuCurrent, 0, std::max(0, count - 1))) {}
  KitState& kit;
  const int count;
  int current;
  PullDown pull;
  bool pressedOnBar = false;
};

// The reader reads the highlighted item of an open pull-down, else the
// highlighted title.
void PlaceReading(const MenuRun& run) {
  if (run.pull.open) {
    KIT_ReadAt(run.pull.box.row + 1 + run.pull.item, run.pull.box.col + 2);
  } else if (run.count > 0) {
    KIT_ReadAt(run.kit.menuSettings.row, run.kit.menus[static_cast<std::size_t>(run.current)].col);
  }
}

// How a run ends: the key it ends with and the menu and item chosen, both
// numbered from 1 (0 for none).
struct MenuChoice {
  std::uint16_t key = 0;
  int menu = 0;
  int item = 0;
};
// What one event leaves: the run goes on (empty) or ends with a choice.
using MenuStep = std::optional<MenuChoice>;

void End(MenuRun& run, const MenuChoice& choice) {
  // The saved cells go back before the bar is drawn, since they may include part of the bar with
  // its highlight.
  ClosePullDown(run.pull);
  DrawBar(-1);
  run.kit.menuCurrent = run.current;
  run.kit.lastKey = choice.key;
  MenuSelMenu = choice.menu;
  MenuSelItemArr[0] = choice.menu;
  MenuSelItemArr[1] = choice.item;
}

void Open(MenuRun& run, int menu) {
  // The old pull-down must be gone before the new one saves the screen beneath it, because both
  // use the same PullDown and their boxes can overlap.
  ClosePullDown(run.pull);
  run.current = menu;
  DrawBar(run.current);
  OpenPullDown(run.pull, menu);
}

// The key reported is Enter however the item was chosen, by letter, mouse or Enter itself. Indexes
// become numbers from 1: menu index 1 and item index 2 give 2 and 3.
MenuChoice ItemChosen(const MenuRun& run, int item) { return {k::Enter, run.pull.menu + 1, item + 1}; }

// Keys while a pull-down is open.
MenuStep OnPullDownKey(MenuRun& run, const Menu& menu, std::uint16_t key, unsigned char letter) {
  // A hot letter chooses its item at once, without Enter. The other keys only change the state;
  // the loop in KIT_MenuRun redraws it.
  const int byLetter = ItemByLetter(menu, letter);
  if (byLetter >= 0) return ItemChosen(run, byLetter);
  PullDown& pull = run.pull;
  switch (key) {
    case k::Up: pull.item = StepItem(menu, pull.item, -1); break;
    case k::Down: pull.item = StepItem(menu, pull.item, 1); break;
    case k::Home: pull.item = StepItem(menu, -1, 1); break;
    case k::End: pull.item = StepItem(menu, 0, -1); break;
    // Adding count before subtracting 1 keeps the value from going negative: with 3 menus, 0 goes
    // to 2. OnKey has already turned away a count of 0, which would divide by zero here.
    case k::Left: Open(run, (run.current + run.count - 1) % run.count); break;
    case k::Right: Open(run, (run.current + 1) % run.count); break;
    case k::F10: ClosePullDown(pull); break;
    case k::Enter:
      if (pull.item >= 0) return ItemChosen(run, pull.item);
      break;
    default: break;
  }
  return std::nullopt;
}

// Keys on the bar alone, no pull-down open.
MenuStep OnBarKey(MenuRun& run, std::uint16_t key, unsigned char typed) {
  switch (key) {
    case k::Left: run.current = (run.current + run.count - 1) % run.count; break;
    case k::Right: run.current = (run.current + 1) % run.count; break;
    case k::Down:
    case k::Enter:
    case k::F10: Open(run, run.current); break;
    default: {
      // Alt letters were tried in OnKey and arrive here as 0, which matches no title.
      const int m = MenuByLetter(typed);
      if (m >= 0) Open(run, m);
      break;
    }
  }
  return std::nullopt;
}

MenuStep OnKey(MenuRun& run, std::uint16_t key) {
  // Hot keys come before everything else, so one set on Esc or a letter takes that key from the
  // menu. With flag 0 the run ends with no menu or item, and the caller tells the key by
  // KIT_LastKey.
  if (const MenuHotkeyEntry* h = HotkeyFor(key)) {
    if (h->flag != 0) return MenuChoice{key, h->menu, h->item};
    return MenuChoice{key, 0, 0};
  }
  if (key == k::Esc) {
    // Esc goes back one level at a time: first from the pull-down to the bar, then out of the run.
    if (!run.pull.open) return MenuChoice{key, 0, 0};
    ClosePullDown(run.pull);
    return std::nullopt;
  }
  if (run.count == 0) return std::nullopt;
  const unsigned char alt = AltLetterOf(key);
  const unsigned char typed = alt != 0 ? 0 : UpperCase(static_cast<unsigned char>(key & 0xFF));
  if (alt != 0) {
    // An Alt letter looks for a title first, even with a pull-down open; only if no title has it
    // is it tried on the open menu's items.
    const int m = MenuByLetter(alt);
    if (m >= 0) {
      Open(run, m);
      return std::nullopt;
    }
  }
  if (run.pull.open) {
    const Menu& menu = run.kit.menus[static_cast<std::size_t>(run.pull.menu)];
    return OnPullDownKey(run, menu, key, alt != 0 ? alt : typed);
  }
  return OnBarKey(run, key, typed);
}

MenuStep OnMouse(MenuRun& run, const pc::MouseEvent& mouse) {
  if (mouse.button != 0 || run.count == 0) return std::nullopt;
  PullDown& pull = run.pull;
  // Mouse events count from 0, screen positions here from 1.
  const int row = mouse.row + 1;
  const int col = mouse.col + 1;
  const bool inPull = pull.open && pull.box.contains(row, col);
  // The top frame row gives -1 and the bottom one the number of items, so onItem rejects both.
  const int item = inPull ? row - pull.box.row - 1 : -1;
  const Menu* menu = pull.open ? &run.kit.menus[static_cast<std::size_t>(pull.menu)] : nullptr;
  const bool onItem = menu && item >= 0 && item < static_cast<int>(menu->items.size()) &&
                      !IsSeparator(menu->items[static_cast<std::size_t>(item)]);
  switch (mouse.action) {
    case pc::MouseAction::Press: {
      run.pressedOnBar = false;
      if (row == run.kit.menuSettings.row) {
        const int m = MenuAtColumn(col);
        // A press between the titles leaves an open pull-down as it is.
        if (m < 0) break;
        run.pressedOnBar = true;
        // A second press on the title of the open menu closes it again.
        if (pull.open && pull.menu == m) {
          ClosePullDown(pull);
        } else {
          Open(run, m);
        }
      } else if (onItem) {
        return ItemChosen(run, item);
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
      if (run.pressedOnBar && onItem) return ItemChosen(run, item);
      // Let go anywhere else, the pull-down stays open, so a plain click on a title works as well
      // as pressing and dragging.
      run.pressedOnBar = false;
      break;
  }
  return std::nullopt;
}

}  // namespace

MenuSettings& KIT_MenuSettings() { return Kit().menuSettings; }

// Menus and hot keys are dropped but the settings stay. The bar is drawn at once, so its row and
// colours should be set through KIT_MenuSettings before this call.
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
  // The column is fixed here from the spacing in force now; a later change moves no title already
  // added. With a program title of 10 characters and a spacing of 4 the first menu stands at
  // column 15, and after a title 5 wide the next at 24.
  const int col = kit.menus.empty() ? 1 + static_cast<int>(kit.menuTitle.size()) + spacing
                                    : kit.menus.back().col + TitleWidth(kit.menus.back()) + spacing;
  kit.menus.push_back(Menu{std::string(title), col, ParseItems(items)});
  DrawBar(-1);
}

void KIT_MenuHotkey(std::uint16_t key, int menu, int flag, int item) {
  // menu and item are numbers from 1, as they are passed on unchanged as the run's result.
  Kit().menuHotkeys.push_back(MenuHotkeyEntry{key, menu, flag, item});
}

void KIT_MenuRun() {
  // The run works on one state: each event changes it or yields a choice, and the next turn
  // redraws bar and pull-down from it. The result is left in MenuSelMenu, MenuSelItemArr and the
  // last key. With no menus, only a hot key or Esc ends the run.
  MenuRun run(Kit());
  KIT_CursorHide();
  for (;;) {
    DrawBar(run.count > 0 ? run.current : -1);
    if (run.pull.open) DrawPullDown(run.pull);
    PlaceReading(run);
    const pc::Event e = WaitEvent();
    const MenuStep step = e.isKey() ? OnKey(run, e.key) : OnMouse(run, e.mouse);
    if (step) {
      End(run, *step);
      return;
    }
  }
}

}  // namespace tui
