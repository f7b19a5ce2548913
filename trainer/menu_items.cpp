// The table of the trainer's menus and what is made from it.
#include "trainer/menu_items.h"

#include <algorithm>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "trainer/colors.h"
#include "trainer/program_menu.h"
#include "trainer/trainer.h"
#include "tui/kit.h"

namespace trainer {

namespace {

namespace k = pc::key;

// One static table drives the menus: it gives each item its text, shortcut key, help topic and
// function. BuildMenuBar turns the table into the bar, the pull-down lists and the hotkeys; after
// a menu run the main loop passes key and position to RunMenuChoice, which looks the item up in
// the same table and calls its function. Features find their help topic there too, by their own
// function pointer. Positions count from 1 and include separators, so the table's order ties
// display and dispatch together.
constexpr int PullDownShadow = 4;

void ShowHelpOnHelp() { tui::KIT_Help(MainHelpFile, HelpTopicOf(ShowHelpOnHelp)); }

const MenuItem Separator{"-", 0, "", nullptr};

// "F1" to "F10"; the keys follow each other in the scan codes.
std::string KeyName(std::uint16_t key) { return "F" + std::to_string(((key - k::F1) >> 8) + 1); }

// Leaves out '^', which takes no column on screen: "^Lernen" counts as 6.
int VisibleWidth(std::string_view text) {
  int width = 0;
  for (const char c : text)
    if (c != '^') ++width;
  return width;
}

void SetMenuLook() {
  tui::MenuSettings& menu = tui::KIT_MenuSettings();
  // Starts from the defaults, so a field not set below keeps no earlier value.
  menu = tui::MenuSettings{};
  menu.row = 1;
  menu.barAttr = color::MenuBar;
  menu.titleAttr = color::MenuTitle;
  menu.menuAttr = color::MenuBar;
  menu.menuHotAttr = color::MenuHot;
  menu.menuSelectAttr = color::MenuSelected;
  menu.spacing = 4;
  menu.frame = 1;
  menu.frameAttr = color::PullDownFrame;
  menu.itemAttr = color::PullDownItem;
  menu.itemHotAttr = color::MenuHot;
  menu.itemSelectAttr = color::MenuSelected;
  menu.shadow = PullDownShadow;
  menu.top = 1;
  menu.left = 1;
  menu.bottom = 24;
  menu.right = 80;
}

// Null for a position outside the table, so a menu or item number of 0 is harmless.
const MenuItem* ItemAt(int menu, int item) {
  const std::vector<MenuDeclaration>& menus = ProgramMenus();
  if (menu < 1 || menu > static_cast<int>(menus.size())) return nullptr;
  const std::vector<MenuItem>& items = menus[static_cast<std::size_t>(menu - 1)].items;
  if (item < 1 || item > static_cast<int>(items.size())) return nullptr;
  return &items[static_cast<std::size_t>(item - 1)];
}

const MenuItem* ItemWithKey(std::uint16_t key) {
  for (const MenuDeclaration& menu : ProgramMenus())
    for (const MenuItem& item : menu.items)
      if (item.key != 0 && item.key == key) return &item;
  return nullptr;
}

}  // namespace

void ShowMainHelp() { tui::KIT_Help(MainHelpFile, HelpTopicOf(ShowMainHelp)); }

const std::vector<MenuDeclaration>& ProgramMenus() {
  // Named first: clang 14 crashes on the literal operator template inside
  // the nested braces below.
  static const std::string helpOnHelp = "Hilfe ^über Hilfe"_cp;
  static const std::string helpOnHelpTopic = "Hilfe über Hilfe"_cp;
  static const std::vector<MenuDeclaration> menus{
      {"^Programm",
       0,
       {{"^Info", 0, "In eigener Sache", InfoBox},
        {"^Betriebssystem", 0, "", RunDosShell},
        Separator,
        {"^Ende", 0, "", ExitQuestion}}},
      {"^Vokabeln",
       18,
       {{"^Einstellungen", 0, "Einstellungen", SettingsDialog},
        Separator,
        {"^Lernen", k::F2, "Lernen", LearnMode},
        {"^Abfragen", k::F3, "Abfragen", Quiz},
        {"^Suchen", k::F4, "Suchen", Search},
        Separator,
        {"E^ditieren", 0, "Editieren", RecordEditor},
        {"L^iste", 0, "Liste", ListWindow}}},
      {"^Hilfe",
       16,
       {{"^Hilfe", k::F1, "Lexikant-Hilfe", ShowMainHelp},
        Separator,
        {helpOnHelp, 0, helpOnHelpTopic, ShowHelpOnHelp}}},
  };
  return menus;
}

std::string MenuItemList(const MenuDeclaration& menu) {
  std::string list = "{kx[]";
  for (const MenuItem& item : menu.items) {
    list += item.text;
    if (item.key != 0) {
      const std::string name = KeyName(item.key);
      // Key names end at keyColumn: "^Lernen" with F2 in a column of 18 gets 18 - 6 - 2 = 10
      // blanks. A text too long for that still gets one.
      const int gap = menu.keyColumn - VisibleWidth(item.text) - static_cast<int>(name.size());
      list.append(static_cast<std::size_t>(std::max(gap, 1)), ' ').append(name);
    }
    list += ':';
  }
  return list + '}';
}

void BuildMenuBar() {
  SetMenuLook();
  tui::KIT_MenuBarInit(ProgramTitle);
  const std::vector<MenuDeclaration>& menus = ProgramMenus();
  for (const MenuDeclaration& menu : menus) tui::KIT_MenuAdd(menu.title, MenuItemList(menu));
  for (std::size_t m = 0; m < menus.size(); ++m) {
    const std::vector<MenuItem>& items = menus[m].items;
    // Separators advance i as well, so F2 is registered as menu 2, item 3, the place where ItemAt
    // finds "Lernen".
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].key != 0)
        tui::KIT_MenuHotkey(items[i].key, static_cast<int>(m + 1), 1, static_cast<int>(i + 1));
  }
}

// Enter selects by position, any other key by shortcut. False when nothing matches or the item is
// a separator; an error thrown by the feature passes through to the main loop.
bool RunMenuChoice(std::uint16_t key, int menu, int item) {
  const MenuItem* chosen = key == k::Enter ? ItemAt(menu, item) : ItemWithKey(key);
  if (chosen == nullptr || chosen->run == nullptr) return false;
  chosen->run();
  return true;
}

// Empty when the function is in no menu. The view points into the static table and stays valid
// after the call.
std::string_view HelpTopicOf(void (*feature)()) {
  for (const MenuDeclaration& menu : ProgramMenus())
    for (const MenuItem& item : menu.items)
      if (item.run == feature) return item.helpTopic;
  return {};
}

}  // namespace trainer
