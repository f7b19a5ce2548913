// The menu table: the toolkit strings made from it are the ones the bar has
// always shown, key names lined up under each other included, and every item
// that runs something can be found by what it runs.
#include "trainer/menu_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/cp437.h"

namespace {

TEST(MenuTable, MakesTheToolkitItemListsOfTheBar) {
  const std::vector<trainer::MenuDeclaration>& menus = trainer::ProgramMenus();
  ASSERT_EQ(menus.size(), 3u);
  EXPECT_EQ(trainer::MenuItemList(menus[0]), "{kx[]^Info:^Betriebssystem:-:^Ende:}");
  EXPECT_EQ(trainer::MenuItemList(menus[1]),
            "{kx[]^Einstellungen:-:^Lernen          F2:^Abfragen        F3:^Suchen          F4:"
            "-:E^ditieren:L^iste:}");
  EXPECT_EQ(trainer::MenuItemList(menus[2]), "{kx[]^Hilfe         F1:-:Hilfe ^über Hilfe:}"_cp);
}

TEST(MenuTable, EveryItemIsFoundByWhatItRuns) {
  for (const trainer::MenuDeclaration& menu : trainer::ProgramMenus())
    for (const trainer::MenuItem& item : menu.items) {
      if (item.run == nullptr) {
        EXPECT_EQ(item.text, "-");
        continue;
      }
      EXPECT_EQ(trainer::HelpTopicOf(item.run), item.helpTopic) << item.text;
    }
}

}  // namespace
