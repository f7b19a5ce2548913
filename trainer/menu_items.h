#pragma once
// The trainer's menu bar, declared once: every item with its text, the
// function key that chooses it from anywhere, the page of the help file that
// explains it, and what it runs. The toolkit's menu strings, its hot keys and
// the main loop's dispatch are all made from this one table.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trainer {

struct MenuItem {
  std::string text;         // the hot letter after '^'; "-" is a separator line
  std::uint16_t key = 0;    // a function key (pc::key::F1 to F10), or 0
  std::string helpTopic;    // its page of the main help file, or empty
  void (*run)() = nullptr;  // nothing for a separator
};

struct MenuDeclaration {
  std::string title;  // the hot letter after '^'
  // An item with a function key shows the key's name right-aligned to this
  // width, so the names stand under each other.
  int keyColumn = 0;
  std::vector<MenuItem> items;
};

const std::vector<MenuDeclaration>& ProgramMenus();

// The toolkit's item list of one menu, "{kx[]^Info:...:}", as KIT_MenuAdd
// takes it.
std::string MenuItemList(const MenuDeclaration& menu);
// Sets up the bar and its hot keys from the table.
void BuildMenuBar();
// Runs the item the bar ended with: chosen with Enter (or the mouse), or by
// its function key. False when the key chose no item.
bool RunMenuChoice(std::uint16_t key, int menu, int item);
// The help page of the item that runs `feature`; empty when none has one.
std::string_view HelpTopicOf(void (*feature)());

// The main page of the help file: menu "Hilfe", its first item, and F1.
void ShowMainHelp();

}  // namespace trainer
