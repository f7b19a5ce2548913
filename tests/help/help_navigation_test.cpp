/*
 * Plays keys and mouse actions on a HelpNavigator without any window and checks the place it ends
 * up at: page title, top line, cursor line and chosen link. The help text is compiled in memory
 * when the fixture is built. A test starts the navigator on a topic, sends it moves through Play,
 * which fits the place after each, and reads the outcome with Show. The history belongs to the
 * fixture and not to the navigator, so a later navigator can go back to places an earlier one
 * left.
 */
#include "tui/help_navigation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "help_compiler.h"
#include "help_image.h"
#include "tui/help_file.h"
#include "tui/help_history.h"

namespace {

using tui::HelpNavigator;

// The small help window's text area.
constexpr int Rows = 16;
constexpr int Width = 60;

const std::string Source = R"(@topic Inhalt
@contents
Start: {Lernen} und {Lang}.
@topic Lernen
Siehe {Abfragen}, {Liste} und {Lang}.
@topic Abfragen
Zurück zu {Lernen}.
@topic Liste
Die Liste.
@topic Breit
)" + std::string(60, 'x') + R"( und {Liste}
)" + helptest::LongPage() + R"(@topic A-Z
@index
Alle:
)";

// Takes finished bytes, compiled or built by hand. It throws on failure because it returns a value
// and initializes a fixture member, where an ASSERT cannot be used.
tui::HelpFile Compiled(const std::string& bytes) {
  auto file = tui::HelpFile::Open(std::make_unique<tui::MemoryHelpSource>(bytes));
  if (!file) throw std::runtime_error("no help file");
  return std::move(*file);
}

enum class Op { Step, Move, Scroll, Type, Follow, Back, Contents, Index, Following, ScrollTo, Click, Resize };
struct Move {
  Op op;
  // The meaning depends on the operation: direction for Step, lines for Move and Scroll, a
  // character for Type, percent for ScrollTo, row and column for Click, rows and width for Resize.
  int a = 0, b = 0;
};

// What the window would show after the moves.
struct Shown {
  std::string title;
  int top, cursor;
  std::string link;  // topic of the chosen link, empty for none
};

class HelpNavigation : public ::testing::Test {
 protected:
  // Navigators made here share one file and one history; the name given only decides whose places
  // they find in it.
  HelpNavigator Navigator(std::string_view helpFile = "C:\\TEST.HLP") {
    return HelpNavigator(file, helpFile, history, Rows, Width);
  }

  // Plays the moves as the window does, fitting the place after each one.
  static void Play(HelpNavigator& nav, const std::vector<Move>& moves) {
    for (const Move& m : moves) {
      switch (m.op) {
        case Op::Step: nav.StepLink(m.a); break;
        // With false only the cursor is moved; with true the text goes along with it.
        case Op::Move: nav.MoveCursor(m.a, false); break;
        case Op::Scroll: nav.MoveCursor(m.a, true); break;
        case Op::Type: nav.Type(static_cast<char>(m.a)); break;
        // Moves that a case expects to work are checked here, so a failed one is reported at once
        // and not just as a wrong place later. Back is left unchecked because one case plays it
        // with nowhere to go.
        case Op::Follow: EXPECT_TRUE(nav.Follow(nav.place().link)); break;
        case Op::Back: nav.Back(); break;
        case Op::Contents: EXPECT_TRUE(nav.Contents()); break;
        case Op::Index: EXPECT_TRUE(nav.Index()); break;
        case Op::Following: EXPECT_TRUE(nav.Following()); break;
        case Op::ScrollTo: nav.ScrollTo(m.a); break;
        case Op::Click: EXPECT_TRUE(nav.ClickAt(m.a, m.b)); break;
        case Op::Resize: nav.Resize(m.a, m.b); break;
      }
      nav.Fit();
    }
  }

  static Shown Show(const HelpNavigator& nav) {
    const tui::HelpPlace& p = nav.place();
    // A negative link means none is chosen. It has to be caught before the cast, which would turn
    // it into a huge index.
    const std::string link = p.link < 0 ? "" : nav.layout().links[static_cast<std::size_t>(p.link)].topic;
    return {nav.page().title, p.top, p.cursor, link};
  }

  tui::HelpFile file = Compiled(helpc::CompileHelp(Source, "test.txt"));
  tui::HelpHistory history;
};

TEST_F(HelpNavigation, MovesOnAndBetweenPages) {
  struct Case {
    const char* what;
    const char* topic;
    std::vector<Move> moves;
    Shown shown;
  };
  // Far more than the 61 lines of Lang, so the navigator has to stop at the first or last line by
  // itself.
  const int end = 1000;
  const std::vector<Case> cases = {
      {"the first link in view starts chosen", "Lernen", {}, {"Lernen", 0, 0, "Abfragen"}},
      {"no link in view: none chosen", "Lang", {}, {"Lang", 0, 0, ""}},
      {"Tab goes round the page",
       "Lernen",
       {{Op::Step, 1}, {Op::Step, 1}, {Op::Step, 1}},
       {"Lernen", 0, 0, "Abfragen"}},
      {"Shift+Tab from the first link to the last", "Lernen", {{Op::Step, -1}}, {"Lernen", 0, 0, "Lang"}},
      {"Tab with none chosen: the next link after the cursor",
       "Lang",
       {{Op::Move, 3}, {Op::Step, 1}},
       {"Lang", 9, 24, "Liste"}},
      {"Shift+Tab with none chosen: the link before the cursor, round the page",
       "Lang",
       {{Op::Move, 3}, {Op::Step, -1}},
       {"Lang", 45, 60, "Lernen"}},
      {"typed letters choose by the topic's start",
       "Lernen",
       {{Op::Type, 'l'}, {Op::Type, 'A'}},
       {"Lernen", 0, 0, "Lang"}},
      {"a letter that fits no longer starts again after the chosen link",
       "Lernen",
       {{Op::Type, 'l'}, {Op::Type, 'l'}},
       {"Lernen", 0, 0, "Lang"}},
      {"a letter no link starts with changes nothing",
       "Lernen",
       {{Op::Type, 'x'}},
       {"Lernen", 0, 0, "Abfragen"}},
      {"Page Down moves text and cursor together", "Lang", {{Op::Scroll, Rows}}, {"Lang", 16, 16, ""}},
      {"the cursor onto a link's line chooses it",
       "Lang",
       {{Op::Scroll, Rows}, {Op::Move, 8}},
       {"Lang", 16, 24, "Liste"}},
      {"the cursor below the view pulls the text", "Lang", {{Op::Move, 20}}, {"Lang", 5, 20, ""}},
      {"End", "Lang", {{Op::Scroll, end}}, {"Lang", 45, 60, "Lernen"}},
      {"Home after End", "Lang", {{Op::Scroll, end}, {Op::Scroll, -end}}, {"Lang", 0, 0, ""}},
      {"a page shorter than the window does not scroll",
       "Lernen",
       {{Op::Scroll, Rows}},
       {"Lernen", 0, 0, "Abfragen"}},
      {"scroll bar at its end", "Lang", {{Op::ScrollTo, 100}}, {"Lang", 45, 45, ""}},
      {"scroll bar halfway", "Lang", {{Op::ScrollTo, 50}}, {"Lang", 22, 22, ""}},
      {"a click on a link follows it", "Lernen", {{Op::Click, 0, 17}}, {"Liste", 0, 0, ""}},
      {"a click beside a link moves the cursor only", "Lang", {{Op::Click, 3, 0}}, {"Lang", 0, 3, ""}},
      {"a click below the last line does nothing",
       "Lernen",
       {{Op::Click, 5, 0}},
       {"Lernen", 0, 0, "Abfragen"}},
      {"Enter follows the chosen link", "Lernen", {{Op::Step, 1}, {Op::Follow}}, {"Liste", 0, 0, ""}},
      {"Alt+F1 brings back the place and the link",
       "Lernen",
       {{Op::Step, 1}, {Op::Follow}, {Op::Back}},
       {"Lernen", 0, 0, "Liste"}},
      {"Alt+F1 brings back the scroll position",
       "Lang",
       {{Op::Scroll, Rows}, {Op::Move, 8}, {Op::Follow}, {Op::Back}},
       {"Lang", 16, 24, "Liste"}},
      {"Alt+F1 with no way back stays", "Lernen", {{Op::Back}}, {"Lernen", 0, 0, "Abfragen"}},
      {"contents", "Liste", {{Op::Contents}}, {"Inhalt", 0, 0, "Lernen"}},
      {"index", "Liste", {{Op::Index}}, {"A-Z", 0, 3, "Abfragen"}},
      {"the following page", "Liste", {{Op::Following}}, {"Breit", 0, 1, "Liste"}},
      {"none follows the index page", "A-Z", {{Op::Following}}, {"A-Z", 0, 3, "Abfragen"}},
      {"a topic the file lacks shows the index", "gibt es nicht", {}, {"A-Z", 0, 3, "Abfragen"}},
      {"a wider window lays out again and keeps the link",
       "Breit",
       {{Op::Resize, 20, 76}},
       {"Breit", 0, 0, "Liste"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture. Without this, places left by an earlier case would give "no way
    // back" somewhere to go.
    history.Clear();
    HelpNavigator nav = Navigator();
    ASSERT_TRUE(nav.Start(c.topic));
    nav.Fit();
    Play(nav, c.moves);
    const Shown shown = Show(nav);
    EXPECT_EQ(shown.title, c.shown.title);
    EXPECT_EQ(shown.top, c.shown.top);
    EXPECT_EQ(shown.cursor, c.shown.cursor);
    EXPECT_EQ(shown.link, c.shown.link);
  }
}

TEST_F(HelpNavigation, TheWayBackIsKeptPerFileAndForTheNextCall) {
  {
    HelpNavigator nav = Navigator();
    ASSERT_TRUE(nav.Start("Lang"));
    Play(nav, {{Op::Scroll, Rows}});
    // Puts the current place into the history, which outlives this navigator and hands it to the
    // next one.
    nav.Remember();  // the window closes on this place
  }
  EXPECT_TRUE(history.Has(tui::HelpFileKey("c:\\test.hlp"))) << "DOS names do not tell case apart";
  // Same contents but another name: places are kept by file name.
  EXPECT_FALSE(Navigator("C:\\ANDERE.HLP").HasHistory());

  HelpNavigator back = Navigator("c:\\Test.hlp");
  // Blanks around the two dots are ignored, as with topics. The place is taken out of the history
  // by this, not just read.
  ASSERT_TRUE(back.Start(" .. "));
  const Shown shown = Show(back);
  EXPECT_EQ(shown.title, "Lang");
  EXPECT_EQ(shown.top, 16);
  EXPECT_FALSE(back.HasHistory()) << "the place was taken out";
  // With nothing to go back to, ".." is a topic like any other.
  HelpNavigator fresh = Navigator();
  ASSERT_TRUE(fresh.Start(".."));
  // The file has no topic of that name, so the index page is shown.
  EXPECT_EQ(fresh.page().title, "A-Z");
}

TEST_F(HelpNavigation, AltF1PassesOverThePageOnScreen) {
  HelpNavigator nav = Navigator();
  ASSERT_TRUE(nav.Start("Lernen"));
  Play(nav, {{Op::Step, 1}, {Op::Follow}});                         // Lernen remembered, on Liste
  Play(nav, {{Op::Index}, {Op::Back}});                             // Liste remembered, back on Liste
  history.Remember(tui::HelpFileKey("C:\\TEST.HLP"), nav.place());  // Liste again, newest
  // The newest place lies on Liste, which is already on screen, so returning to it would look as
  // if the key did nothing. It is dropped and Lernen is taken, which empties the history.
  Play(nav, {{Op::Back}});
  EXPECT_EQ(nav.page().title, "Lernen");
  EXPECT_FALSE(nav.HasHistory());
}

TEST(HelpHistory, KeepsTheNewestTenPlaces) {
  tui::HelpHistory history;
  for (int i = 1; i <= 12; ++i) history.Remember("A", {.page = i});
  history.Remember("B", {.page = 99});
  std::vector<std::int64_t> taken;
  while (auto place = history.Take("A", std::nullopt)) taken.push_back(place->page);
  // The ten places are shared by all files: 12 for A and one for B make 13, so the oldest three go
  // and A keeps 4 to 12.
  EXPECT_EQ(taken, (std::vector<std::int64_t>{12, 11, 10, 9, 8, 7, 6, 5, 4}));
  EXPECT_TRUE(history.Has("B"));
  // The second argument names the page on screen. The place is removed although nothing is
  // returned, as the next check shows.
  EXPECT_EQ(history.Take("B", 99), std::nullopt) << "a place on the skipped page is dropped";
  EXPECT_FALSE(history.Has("B"));
}

TEST_F(HelpNavigation, APageThatCannotBeReadChangesNothing) {
  helptest::HelpImage image;
  image.pages = {helptest::Page({"Erste", "Zu " + helptest::Link("B")}), helptest::Page({"B"})};
  image.topics = {{"A", 0}, {"B", 1}};
  std::string bytes = image.build();
  // Entries are four bytes each, so this is the second one, the page of topic B. Its position now
  // lies far beyond the end, yet the file still opens: a bad page is noticed only when it is read.
  helptest::Put32(bytes, static_cast<std::size_t>(image.pageTableAt + 4), 1 << 30);
  const tui::HelpFile holed = Compiled(bytes);
  HelpNavigator nav(holed, "C:\\LOCH.HLP", history, Rows, Width);
  ASSERT_TRUE(nav.Start("A"));
  const tui::HelpPlace before = nav.place();
  // The page is read before anything is given up: title, place and history stay as they were after
  // the failure.
  EXPECT_FALSE(nav.Follow(0));
  EXPECT_EQ(nav.page().title, "Erste");
  EXPECT_EQ(nav.place(), before);
  EXPECT_FALSE(nav.HasHistory());
  // The topic is found but its page is unreadable, and Start reports that.
  EXPECT_FALSE(HelpNavigator(holed, "C:\\LOCH.HLP", history, Rows, Width).Start("B"));
}

}  // namespace
