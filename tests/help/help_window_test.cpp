#include "tui/help_window.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "dos/drives.h"
#include "help_compiler.h"
#include "help_image.h"
#include "pc/cp437.h"
#include "pc/keys.h"
#include "pc/terminal_description.h"
#include "pc/terminal_renderer.h"
#include "support/entry_terminal.h"
#include "support/scenario.h"
#include "tui/kit.h"

namespace {

namespace fs = std::filesystem;
namespace key = pc::key;

// The small window stands at row 2, column 9, 20 x 64: page title in row 3,
// text rows 4 to 19 from column 11, buttons in row 20, scroll bar in column 72.
constexpr int TitleRow = 3;
constexpr int FirstTextRow = 4;
constexpr int TextCol = 11;

// Page order counts for F10: Lang, which LongPage supplies, follows Liste, and the index page is
// last.
const std::string Source = R"(@topic Inhalt
@contents
Start: {Lernen} und {Lang}.
@topic Lernen
Siehe {Abfragen}, {Liste} und {Lang}.
@topic Abfragen
Zurück zu {Lernen}.
@topic Liste
Die Liste.
)" + helptest::LongPage() + R"(@topic A-Z
@index
Alle:
)";

// Help puts its own text on the status line; this one must be back when it closes.
const std::string CallersStatus = " Bitte Menüpunkt auswählen"_cp;

class HelpWindowScenario : public ::testing::Test {
 protected:
  HelpWindowScenario() {
    // A writable array, since mkdtemp fills in the last letters itself.
    char pattern[] = "/tmp/help_window_XXXXXX";
    directory_ = mkdtemp(pattern);
    // Makes the directory drive C:, where the tests' DOS paths look for their files.
    dos::InitDrives({{'C', directory_.string()}});
    // Places left by an earlier test would otherwise be found by Alt+F1 and "..".
    tui::ResetHelpHistory();
    write("TEST.HLP", helpc::CompileHelp(Source, "test.txt"));
    tui::KIT_Desktop(0x17);
    tui::StatusLineOn = -1;
    tui::StatusText = CallersStatus;
  }
  ~HelpWindowScenario() override {
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
  }

  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(directory_ / name, std::ios::binary) << bytes;
  }

  // Runs KIT_Help on the queued input; true when it was still waiting.
  bool help(std::string_view topic, std::string_view file = "C:\\TEST.HLP") {
    // False means that KIT_Help returned by itself, for example after Esc, and has already cleaned
    // up.
    return s.run([&] { tui::KIT_Help(file, topic); });
  }
  // After a run the script cut short: the window goes as a caller's error
  // handling would close it.
  void done() {
    // A run cut short does not get to restore anything, so unused input, windows and status text
    // are put right here.
    s.console.queue.clear();
    tui::KIT_CloseWindowsTo(0);
    tui::StatusText = CallersStatus;
  }

  // Everything above the status line.
  std::vector<pc::Cell> screenAbove() const {
    std::vector<pc::Cell> cells;
    for (int r = 0; r < pc::ScreenRows - 1; ++r)
      for (int c = 0; c < pc::ScreenCols; ++c) cells.push_back(tui::KIT_Screen().cell(r, c));
    return cells;
  }

  std::string pageTitle() const {
    // The title is centred, so its column varies with its length. The whole row inside the frame
    // is read and trimmed.
    const std::string row = s.text(TitleRow, 10, 62);
    const auto first = row.find_first_not_of(' ');
    return first == std::string::npos ? "" : row.substr(first, row.find_last_not_of(' ') - first + 1);
  }
  // Counts text rows from 0, while screen rows and columns count from 1.
  std::string textRow(int i) const { return s.text(FirstTextRow + i, TextCol, 60); }
  // Screen column of a text on a text row, 0 when it is not there.
  int columnOf(int i, std::string_view text) const {
    const auto at = textRow(i).find(text);
    // Screen columns start at 1, which leaves 0 free for "not found".
    return at == std::string::npos ? 0 : TextCol + static_cast<int>(at);
  }
  bool chosen(int i, std::string_view link) const {
    const int col = columnOf(i, link);
    // The colour of the link's first character tells whether it is chosen. A link that is not on
    // the row counts as not chosen.
    return col != 0 && s.attr(FirstTextRow + i, col) == tui::KIT_HelpColors().linkFocus;
  }

  test::Scenario s;
  fs::path directory_;
};

TEST_F(HelpWindowScenario, ShowsTheTopicPageAndLeavesTheScreenAsItWas) {
  EXPECT_TRUE(help("  lernen "));
  EXPECT_EQ(s.text(2, 37, 7), " Hilfe ") << s.dump();
  // Eight columns centred in 64 leave 28 on the left, and 9 + 28 = 37.
  EXPECT_EQ(s.text(TitleRow, 37, 8), " Lernen ") << s.dump();
  EXPECT_EQ(s.attr(TitleRow, 37), tui::KIT_HelpColors().title);
  // The marks around links take no columns: the sentence is 31 long and six blanks follow.
  EXPECT_EQ(textRow(0).substr(0, 37), "Siehe Abfragen, Liste und Lang.      ");
  EXPECT_EQ(s.attr(FirstTextRow, columnOf(0, "Liste")), tui::KIT_HelpColors().link);
  EXPECT_TRUE(chosen(0, "Abfragen")) << "the first link in view starts chosen";
  EXPECT_NE(s.row(25).find("Alt+F1"), std::string::npos);
  done();

  const auto before = screenAbove();
  s.press(key::F3);  // the caller's last key before it asked for help
  // The first wait takes F3. The second finds no input and ends the run, so F3 stays the last key
  // read.
  EXPECT_TRUE(s.run([] {
    tui::KIT_WaitKey(-1);
    tui::KIT_WaitKey(-1);
  }));
  s.press(key::Down);
  s.press(key::Esc);
  EXPECT_FALSE(help("Lernen"));
  EXPECT_TRUE(screenAbove() == before) << s.dump();
  EXPECT_EQ(tui::StatusText, CallersStatus);
  // Help read Down and Esc in between, yet the caller must still see its own last key.
  EXPECT_EQ(tui::KIT_LastKey(), key::F3);
}

TEST_F(HelpWindowScenario, LinkFollowedAndAltF1BringsBackThePlace) {
  s.press(key::Tab);    // Abfragen -> Liste
  s.press(key::Enter);  // to Liste
  EXPECT_TRUE(help("Lernen"));
  EXPECT_EQ(pageTitle(), "Liste") << s.dump();
  done();

  // The first run left Lernen in the history; the second one is to start without it.
  tui::ResetHelpHistory();
  s.press(key::Tab);
  s.press(key::Enter);
  s.press(key::AltF1);
  EXPECT_TRUE(help("Lernen"));
  EXPECT_EQ(pageTitle(), "Lernen") << s.dump();
  EXPECT_TRUE(chosen(0, "Liste")) << s.dump();
  EXPECT_FALSE(chosen(0, "Abfragen"));
}

TEST_F(HelpWindowScenario, ScrollPositionAndCursorLineComeBack) {
  s.press(key::PgDn);                              // lines 17 to 32 in view, cursor on 17
  for (int i = 0; i < 8; ++i) s.press(key::Down);  // cursor on line 25, its link chosen
  s.press(key::Enter);
  s.press(key::AltF1);
  EXPECT_TRUE(help("lang"));
  EXPECT_EQ(pageTitle(), "Lang");
  // The top line is index 16, and the page numbers its lines from 1.
  EXPECT_EQ(textRow(0).substr(0, 8), "Zeile 17") << s.dump();
  EXPECT_TRUE(chosen(8, "Liste")) << s.dump();
}

TEST_F(HelpWindowScenario, WayBackRemembersTheLastTenPages) {
  std::string source;
  // The pages carry no links, so F10 is the way through them, in file order.
  for (int i = 1; i <= 12; ++i)
    source += "@topic P" + std::to_string(i) + "\nSeite " + std::to_string(i) + "\n";
  write("KETTE.HLP", helpc::CompileHelp(source, "kette.txt"));
  for (int i = 0; i < 11; ++i) s.press(key::F10);  // P1 to P12
  EXPECT_TRUE(help("P1", "C:\\KETTE.HLP"));
  EXPECT_EQ(pageTitle(), "P12");
  done();

  tui::ResetHelpHistory();
  for (int i = 0; i < 11; ++i) s.press(key::F10);
  for (int i = 0; i < 11; ++i) s.press(key::AltF1);
  EXPECT_TRUE(help("P1", "C:\\KETTE.HLP"));
  // Walking to P12 leaves eleven places, of which P2 to P11 are kept. Ten steps back reach P2, and
  // the eleventh finds nothing and stays there.
  EXPECT_EQ(pageTitle(), "P2") << "P1 fell out of the ten pages remembered";
}

TEST_F(HelpWindowScenario, ContentsIndexAndFollowingPage) {
  const auto after = [this](std::uint16_t code, std::string_view topic) {
    s.press(code);
    EXPECT_TRUE(help(topic));
    // The title must be read before done() takes the window away.
    const std::string title = pageTitle();
    done();
    return title;
  };
  EXPECT_EQ(after(key::F2, "Liste"), "A-Z");
  EXPECT_EQ(after(key::F1, "Liste"), "Inhalt");
  EXPECT_EQ(after(key::Alt('d'), "Liste"), "A-Z");  // the buttons' hot keys
  EXPECT_EQ(after(key::Alt('i'), "Liste"), "Inhalt");
  EXPECT_EQ(after(key::F10, "Liste"), "Lang");
  // The index page is the last one before the topic table.
  EXPECT_EQ(after(key::F10, "A-Z"), "A-Z");
  // A topic the file does not hold shows the index page.
  EXPECT_EQ(after(key::Down, "gibt es nicht"), "A-Z");
}

TEST_F(HelpWindowScenario, F5SwitchesBetweenTheTwoSizes) {
  s.press(key::F5);
  EXPECT_TRUE(help("Lernen"));
  // The upper left corner of the double frame in CP437. The large window reaches from here to row
  // 24, column 80, just above the status line.
  EXPECT_EQ(s.text(1, 1, 1), "\xC9") << s.dump();
  EXPECT_EQ(s.text(24, 80, 1), "\xBC");
  EXPECT_TRUE(s.contains(" Lernen "));
  EXPECT_TRUE(s.contains("Siehe Abfragen, Liste und Lang."));
  done();

  s.press(key::F5);
  s.press(key::F5);
  EXPECT_TRUE(help("Lernen"));
  EXPECT_EQ(s.text(2, 9, 1), "\xC9") << s.dump();
  // The screen's corner shows the desktop pattern again.
  EXPECT_EQ(s.text(1, 1, 1), "\xB1");
}

TEST_F(HelpWindowScenario, TypedLettersAndTheMouseChooseLinks) {
  // Both Liste and Lang begin with "l", so the second letter decides.
  s.type("li");
  s.press(key::Enter);
  EXPECT_TRUE(help("Lernen"));
  EXPECT_EQ(pageTitle(), "Liste");
  done();

  s.type("la");
  EXPECT_TRUE(help("Lernen"));
  EXPECT_TRUE(chosen(0, "Lang"));
  // Looked up while the window is still on screen, for the click of the next run.
  const int abfragen = columnOf(0, "Abfragen");
  done();

  s.click(FirstTextRow, abfragen + 2);
  EXPECT_TRUE(help("Lernen"));
  EXPECT_EQ(pageTitle(), "Abfragen") << s.dump();
}

TEST_F(HelpWindowScenario, MouseScrollsDragsAndPressesButtons) {
  // The last text row is row 19, level with the arrow. One click moves the text by one line.
  s.click(FirstTextRow + 15, 72);  // the scroll bar's down arrow
  EXPECT_TRUE(help("Lang"));
  EXPECT_EQ(textRow(0).substr(0, 7), "Zeile 2") << s.dump();
  done();

  s.click(FirstTextRow + 14, 72);  // the bottom end of the track
  EXPECT_TRUE(help("Lang"));
  // At the very end the page's last line stands in the last row, with no empty rows below it.
  EXPECT_EQ(textRow(15).substr(0, 15), "Am Ende: Lernen") << s.dump();
  done();

  // Grabs the window by its top border and moves it two rows down and five columns right, so its
  // corner goes from 2, 9 to 4, 14.
  s.drag(2, 20, 4, 25);
  EXPECT_TRUE(help("Lang"));
  EXPECT_EQ(s.text(4, 14, 1), "\xC9") << s.dump();
  // The title moves along: six columns centred in 64 leave 29, and 14 + 29 = 43.
  EXPECT_EQ(s.text(5, 43, 6), " Lang ") << s.dump();
  done();

  s.click(20, 13);  // the first button: contents
  EXPECT_TRUE(help("Lang"));
  EXPECT_EQ(pageTitle(), "Inhalt");
  done();

  const auto before = screenAbove();
  s.click(20, 56);  // " Schließen "
  EXPECT_FALSE(help("Lang"));
  EXPECT_TRUE(screenAbove() == before);
}

TEST_F(HelpWindowScenario, BackTopicReopensThePageLeftLast) {
  s.press(key::PgDn);
  s.press(key::Esc);
  // Closing the window remembers the place, which the next call reopens. No done() is needed,
  // since help returned by itself.
  EXPECT_FALSE(help("Lang"));
  EXPECT_TRUE(help(".."));
  EXPECT_EQ(pageTitle(), "Lang");
  EXPECT_EQ(textRow(0).substr(0, 8), "Zeile 17") << s.dump();
  done();

  // With nothing to go back to, ".." is a topic like any other.
  tui::ResetHelpHistory();
  EXPECT_TRUE(help(".."));
  EXPECT_EQ(pageTitle(), "A-Z");
}

TEST_F(HelpWindowScenario, FilesThatCannotBeShownGiveAMessage) {
  // Only 21 bytes, less than the 50 a header takes.
  write("KAPUTT.HLP", "kx\xFEs und sonst nichts");
  // True because the message is waiting for a key, which keeps it on screen for the check.
  EXPECT_TRUE(help("Lernen", "C:\\KAPUTT.HLP"));
  EXPECT_TRUE(s.contains("Ungültige Hilfe-Datei"_cp)) << s.dump();
  done();

  EXPECT_TRUE(help("Lernen", "C:\\FEHLT.HLP"));
  EXPECT_TRUE(s.contains("Hilfe-Datei nicht gefunden")) << s.dump();
  done();

  // A page position outside the file: the message, then the page stays.
  helptest::HelpImage image;
  image.pages = {helptest::Page({"Erste", "Zu " + helptest::Link("B")}), helptest::Page({"B"})};
  image.topics = {{"A", 0}, {"B", 1}};
  std::string bytes = image.build();
  // Overwrites the second entry of the page table, so topic B is known but its page cannot be
  // read.
  helptest::Put32(bytes, static_cast<std::size_t>(image.pageTableAt + 4), 1 << 30);
  write("LOCH.HLP", bytes);
  // The link to B is the first in view and so already chosen; Enter tries to follow it.
  s.press(key::Enter);
  EXPECT_TRUE(help("A", "C:\\LOCH.HLP"));
  EXPECT_TRUE(s.contains("Ungültige Hilfe-Datei"_cp)) << s.dump();
  done();

  s.press(key::Enter);
  s.press(key::Enter);  // the message's OK
  EXPECT_TRUE(help("A", "C:\\LOCH.HLP"));
  // Once the message is gone the page from before is still there, and help goes on waiting for
  // keys.
  EXPECT_EQ(pageTitle(), "Erste") << s.dump();
  EXPECT_FALSE(s.contains("Ungültige Hilfe-Datei"_cp));
}

// The long page scrolled on a VT100 (a scroll region, no inserted or
// deleted lines): no row comes out wrong.
TEST_F(HelpWindowScenario, ScrolledOnAVt100NoRowComesOutWrong) {
  std::string page = "@topic Text\n";
  for (int i = 1; i <= 60; ++i) page += test::VariedLine(i, 20 + i % 35) + "\n";
  write("TEXT.HLP", helpc::CompileHelp(page, "text.txt"));
  for (int i = 0; i < 20; ++i) s.press(key::Down);
  EXPECT_TRUE(help("Text", "C:\\TEXT.HLP"));
  const auto vt100 = pc::TerminfoDescription("vt100");
  ASSERT_TRUE(vt100.has_value());
  pc::TerminalRenderer renderer(*vt100, true);
  const test::Replay replay = test::ReplayFrames(s.console.frames, renderer, *vt100);
  EXPECT_EQ(replay.problem, "");
  EXPECT_EQ(replay.worst(), 0);
  // The rows were moved by the terminal, in its scroll region.
  EXPECT_GT(replay.scrolledFrames, 3);
  // Before, the rows moved by inserted and deleted lines came out wrong on
  // a terminal without them.
  const test::Replay before = test::ReplayAnsiWithoutLineInsertion(s.console.frames);
  EXPECT_GT(before.worst(), 0);
  done();
}

}  // namespace
