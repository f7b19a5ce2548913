// The final menu: ending, printing the manual, the read-me and the trainer.
#include <gtest/gtest.h>

#include "installer/install.h"
#include "installer_scenario.h"
#include "pc/keys.h"
#include "support/fifo_reader.h"

namespace installer_test {
namespace {

namespace k = pc::key;

// Must stay byte for byte what FixtureFiles() holds for LEXIKANT.DOK. It has four CR LF line ends,
// and the form feed belongs to the start of the third line.
const std::string Manual = "Handbuch Seite 1\r\nZweite Zeile\r\n\fHandbuch Seite 2\r\nLetzte Zeile\r\n";

// Accepts the welcome dialog, the focused drive C: and the preset directory LEXIKANT. The copying
// then runs without further keys, and the next key queued goes to the final menu, whose first
// button has the focus.
void QueueUpToFinalMenu(InstallerScenario& s) {
  s.press(k::Enter);
  s.press(k::Enter);
  s.press(k::Enter);
}

// Numbers the lines from 1, so a line's text tells its position in the file and a test can see how
// far the viewer has scrolled.
std::string ReadMeOf(int lines) {
  std::string text;
  for (int i = 1; i <= lines; ++i) text += "Zeile " + std::to_string(i) + "\r\n";
  return text;
}

TEST(FinalMenu, ShowsHowToStartTheTrainer) {
  InstallerScenario s;
  QueueUpToFinalMenu(s);
  ASSERT_TRUE(s.runInstaller());
  // 20 x 50, centred: frame corner at row 2, column 16.
  EXPECT_EQ(s.text(2 + 3, 16 + 21, 8), "Fertig !") << s.dump();
  // The target path is kept with a trailing backslash, "C:\LEXIKANT\", but the hint must show it
  // without one.
  EXPECT_EQ(s.text(2 + 10, 16 + 2, 23), "CD C:\\LEXIKANT  [ENTER]");
  EXPECT_EQ(s.text(2 + 11, 16 + 2, 18), "LEXIKANT   [ENTER]");
  EXPECT_EQ(s.attr(2 + 3, 16 + 1), 0xF0);
  EXPECT_EQ(s.attr(2 + 12, 16 + 1), 0x70);
  // On the way here the bottom row stays blank; only a visit to the read-me leaves a key hint
  // there.
  EXPECT_EQ(s.row(25), std::string(80, ' '));
}

TEST(FinalMenu, PrintsTheManualLineByLineAsItStands) {
  InstallerScenario s;
  QueueUpToFinalMenu(s);
  s.press(k::Enter);  // "Handbuch drucken"
  s.press(k::Enter);  // "Weiter"
  ASSERT_TRUE(s.runInstaller());
  EXPECT_EQ(s.printer->bytes, Manual);
  // One statement per line: the form feed does not start a statement of its own, or this would be
  // 5.
  EXPECT_EQ(s.printer->statements, 4);
  EXPECT_TRUE(s.anyFrameContains("Machen Sie Ihren Drucker startklar !"));
  EXPECT_TRUE(s.anyFrameContains(" Etwas Geduld. Ich drucke...."));
  EXPECT_TRUE(s.contains("Fertig !")) << s.dump();
}

TEST(FinalMenu, EscOrAbbrechenInThePrinterQuestionPrintsNothing) {
  // Esc answers at once; Tab moves from "Weiter" to "Abbrechen", which Enter then presses.
  for (const auto& keys :
       {std::vector<std::uint16_t>{k::Esc}, std::vector<std::uint16_t>{k::Tab, k::Enter}}) {
    InstallerScenario s;
    QueueUpToFinalMenu(s);
    s.press(k::Enter);
    for (std::uint16_t key : keys) s.press(key);
    ASSERT_TRUE(s.runInstaller());
    EXPECT_EQ(s.printer->statements, 0);
    EXPECT_TRUE(s.contains("Fertig !")) << s.dump();
    EXPECT_FALSE(s.contains("startklar"));
  }
}

TEST(FinalMenu, PrinterFailureJaSendsTheLineAgainNeinGoesBackToTheMenu) {
  struct Case {
    int code;
    std::uint16_t answer;
    std::string printed;
  };
  // The first line is out before the second statement fails. Enter repeats just the failed line,
  // so the whole manual appears with nothing missing or doubled; Esc leaves the first line alone
  // on the paper.
  const Case cases[] = {
      {27, k::Enter, Manual},
      {57, k::Enter, Manual},
      {57, k::Esc, "Handbuch Seite 1\r\n"},
  };
  for (const Case& c : cases) {
    InstallerScenario s;
    s.printer->failOn(2, c.code);
    QueueUpToFinalMenu(s);
    s.press(k::Enter);
    s.press(k::Enter);
    s.press(c.answer);
    ASSERT_TRUE(s.runInstaller());
    const std::string label = "code " + std::to_string(c.code);
    EXPECT_TRUE(s.anyFrameContains("Machen Sie Ihren Drucker bereit !")) << label;
    EXPECT_EQ(s.printer->bytes, c.printed) << label;
    EXPECT_TRUE(s.contains("Fertig !")) << label << s.dump();
    // The "Ich drucke" panel must be gone whichever way the printing ended.
    EXPECT_FALSE(s.contains("Ich drucke")) << label;
  }
}

// A printer FIFO whose reader stops after the first line: the installer asks
// for the printer, as for any printer that is not ready, and lives on. The
// manual is longer than a pipe holds, so the printer cannot get rid of it
// without the reader.
TEST(FinalMenu, AFifoPrinterWhoseReaderGoesAwayIsNotReady) {
  InstallerScenario s;
  // 20000 numbered lines come to 248,894 bytes.
  s.writeHostFile(s.host("c/DISK/LEXIKANT.DOK"), ReadMeOf(20000));
  const std::string fifo = s.host("prn").string();
  // The pointer belongs to the recording printer, which the next line replaces, so it must not be
  // used from here on.
  s.printer = nullptr;
  dos::SetPrinter(dos::PrinterFromSetting(fifo.c_str(), nullptr));
  test::FifoReader reader(fifo, std::string("Zeile 1\r\n").size());
  QueueUpToFinalMenu(s);
  s.press(k::Enter);
  s.press(k::Enter);
  s.press(k::Esc);  // "Weitermachen ?" no
  ASSERT_TRUE(s.runInstaller()) << s.dump();
  EXPECT_EQ(reader.finish(), "Zeile 1\r\n");
  EXPECT_TRUE(s.anyFrameContains("Machen Sie Ihren Drucker bereit !"));
  EXPECT_TRUE(s.contains("Fertig !")) << s.dump();
}

TEST(FinalMenu, ReadMeFullScreenThenWindowedWithF5AndFromTheTopAfterOtherKeys) {
  InstallerScenario s;
  QueueUpToFinalMenu(s);
  s.press(k::Tab);
  s.press(k::Enter);  // "READ.ME lesen"
  ASSERT_TRUE(s.runInstaller());
  // Full screen means rows 1 to 24; row 25 stays free for the key hint.
  EXPECT_EQ(s.text(1, 1, 1), "┌"_cp) << s.dump();
  EXPECT_EQ(s.text(24, 80, 1), "┘"_cp);
  EXPECT_NE(s.text(1, 1, 80).find("READ.ME"), std::string::npos);
  EXPECT_EQ(s.attr(1, 40), 0x3F);
  EXPECT_EQ(s.text(2, 3, 7), "Zeile 1");
  EXPECT_EQ(s.attr(2, 3), 0x30);
  EXPECT_NE(s.row(25).find("Esc-Beenden"), std::string::npos);

  InstallerScenario w;
  QueueUpToFinalMenu(w);
  w.press(k::Tab);
  w.press(k::Enter);
  w.press(k::Down);
  w.press(k::Down);
  w.press(k::F5);
  ASSERT_TRUE(w.runInstaller());
  EXPECT_EQ(w.text(3, 6, 1), "┌"_cp) << w.dump();
  EXPECT_EQ(w.text(21, 75, 1), "┘"_cp);
  EXPECT_EQ(w.text(4, 8, 7), "Zeile 1");
  EXPECT_NE(w.text(21, 6, 20).find("┤1:1├"_cp), std::string::npos) << "the viewer starts again at the top";
  // The chosen size outlives the viewer: this second call opens windowed again, which is why a
  // single F5 leads to the full screen.
  w.press(k::F5);
  ASSERT_TRUE(w.run([] { installer::ShowReadMe(); }));
  EXPECT_EQ(w.text(1, 1, 1), "┌"_cp) << w.dump();
}

TEST(FinalMenu, DraggedReadMeWindowKeepsItsPlace) {
  InstallerScenario s;
  QueueUpToFinalMenu(s);
  s.press(k::Tab);
  s.press(k::Enter);
  s.press(k::F5);
  // Grabs the title row and moves it 3 rows down and 4 columns right, so the corner goes from (3,
  // 6) to (6, 10) and the text from (4, 8) to (7, 12). "Zeile 2" is then expected in row 8.
  s.drag(3, 40, 6, 44);
  // Once to full screen and once back: the window must return to where it was dragged, not to its
  // first place.
  s.press(k::F5);
  s.press(k::F5);
  ASSERT_TRUE(s.runInstaller());
  EXPECT_EQ(s.text(6, 10, 1), "┌"_cp) << s.dump();
  EXPECT_EQ(s.text(8, 12, 7), "Zeile 2");
}

TEST(FinalMenu, ReadMeOf501LinesIsShownToItsEndOne502ndEndsTheProgram) {
  InstallerScenario s;
  // 501 lines is the most the viewer takes; one more raises error 9, which the error handler
  // treats as unknown and answers by ending the program.
  InstallerScenario::writeHostFile(s.host("c/DISK/READ.ME"), ReadMeOf(501));
  QueueUpToFinalMenu(s);
  s.press(k::Tab);
  s.press(k::Enter);
  s.press(k::CtrlPgDn);
  s.press(k::PgDn);
  ASSERT_TRUE(s.runInstaller());
  EXPECT_TRUE(s.contains("Zeile 501")) << s.dump();

  InstallerScenario t;
  InstallerScenario::writeHostFile(t.host("c/DISK/READ.ME"), ReadMeOf(502));
  QueueUpToFinalMenu(t);
  t.press(k::Tab);
  t.press(k::Enter);
  t.press(k::Enter);  // OK on the message
  EXPECT_FALSE(t.runInstaller());
  EXPECT_EQ(t.status, 1);
  EXPECT_TRUE(t.anyFrameContains("Unbekannter Fehler  9 aufgetreten"));
}

TEST(FinalMenu, AfterTheReadMeTheMenuKeepsItsHint) {
  InstallerScenario s;
  QueueUpToFinalMenu(s);
  s.press(k::Tab);
  s.press(k::Enter);
  s.press(k::Esc);
  ASSERT_TRUE(s.runInstaller());
  EXPECT_TRUE(s.contains("Fertig !")) << s.dump();
  // Unlike a menu reached directly, whose bottom row is blank, this one still carries the viewer's
  // hint.
  EXPECT_NE(s.row(25).find("Esc-Beenden"), std::string::npos);
}

TEST(FinalMenu, StartsTheInstalledTrainer) {
  InstallerScenario s;
  QueueUpToFinalMenu(s);
  s.press(k::Tab);
  s.press(k::Tab);
  s.press(k::Enter);  // "Lexikant starten"
  // False because the program has ended instead of waiting; the scenario's starter records the
  // path and launches nothing.
  EXPECT_FALSE(s.runInstaller());
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(s.started, std::vector<std::string>{"C:\\LEXIKANT\\LEXIKANT.exe"});
}

}  // namespace
}  // namespace installer_test
