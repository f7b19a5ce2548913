// Printing the range from the list window: the page as it leaves for the
// printer, and what a printer failure in the middle of it does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/runtime_error.h"
#include "list_fixture.h"
#include "support/fifo_reader.h"
#include "trainer/trainer.h"
#include "tui/kit.h"

namespace trainer_test {
namespace {

namespace key = pc::key;

const std::string Rule(78, '\xC4');
constexpr char FormFeed = '\f';

class ListPrint : public ListScenario {
 protected:
  void SetUp() override { clock.time = pc::DateTime{1995, 3, 7, 9, 5, 0, 0}; }

  static std::string Header() {
    return Padded("Lexikant 2.2 - Das Lernprogramm !", 61) + "07.03.1995  09:05";
  }
  static std::string RecordLine(int n) {
    return Padded(ForeignWordOf(n), vocab::ForeignWordWidth) + "   " +
           Padded(TranslationOf(n), vocab::TranslationWidth);
  }
  // The printout of records first to last under the given range text, as the
  // printer gets it; the form feed only when the run was not given up.
  static std::string Page(int first, int last, const std::string& rangeText, bool formFeed = true) {
    std::vector<std::string> lines = {Header(), Rule, "Blocknummer: " + rangeText, ""};
    for (int n = first; n <= last; ++n) {
      if (n > first && (n - first) % 5 == 0) lines.push_back("");
      lines.push_back(RecordLine(n));
    }
    std::string page;
    for (const std::string& line : lines) page += line + "\r\n";
    if (formFeed) page += FormFeed;
    return page;
  }
  void printFromList() {
    openList();
    alt('d');
  }
};

TEST_F(ListPrint, TwelveRecordsInGroupsOfFiveThenTheFormFeed) {
  writeVocabulary(12);
  printFromList();
  EXPECT_FALSE(run());
  const std::vector<std::string> expected = {
      Header(),      Rule,          "Blocknummer:  1- 1", "", RecordLine(1),  RecordLine(2),
      RecordLine(3), RecordLine(4), RecordLine(5),        "", RecordLine(6),  RecordLine(7),
      RecordLine(8), RecordLine(9), RecordLine(10),       "", RecordLine(11), RecordLine(12)};
  std::string page;
  for (const std::string& line : expected) page += line + "\r\n";
  EXPECT_EQ(printer().bytes, page + FormFeed);
  EXPECT_EQ(Header().size(), 78u);
  EXPECT_EQ(RecordLine(1).size(), 79u);
  EXPECT_TRUE(AnyFrameContains(console, " Es wird gerade gedruckt. Bitte warten..."));
  // The list dialog goes on, with mode and range on the status line.
  EXPECT_EQ(row(25), ListStatusRow(" 1- 1")) << dump();
  EXPECT_EQ(text(ListTop, ListLeft + 33, 7), " Liste ") << dump();
}

TEST_F(ListPrint, DateAndTimeAreTwoDigitsEach) {
  writeVocabulary(1);
  clock.time = pc::DateTime{2001, 11, 23, 17, 48, 0, 0};
  printFromList();
  EXPECT_FALSE(run());
  EXPECT_EQ(printer().bytes.substr(61, 17), "23.11.2001  17:48");
}

TEST_F(ListPrint, PrintsTheSelectedBlocksOnly) {
  writeVocabulary(100);
  alt('v');
  press(key::Char('e'));
  for (const std::uint16_t k : {key::Down, key::Enter, key::Up, key::Enter, key::Enter}) press(k);  // block 2
  printFromList();
  EXPECT_FALSE(run());
  EXPECT_EQ(printer().bytes, Page(44, 86, " 2- 2"));
}

// After a printer failure and OK the list asks whether to go on: Ja sends the
// failed line again and the page ends as usual.
TEST_F(ListPrint, PrinterFailureThenJaRepeatsTheFailedLine) {
  writeVocabulary(12);
  printer().failOn(7, dos::err::DeviceFault);  // the third record line
  printFromList();
  press(key::Enter);  // OK in "Ihr Drucker ist nicht bereit"
  press(key::Enter);  // Ja
  EXPECT_FALSE(run());
  EXPECT_TRUE(AnyFrameContains(console, "Ihr Drucker ist nicht bereit"));
  EXPECT_TRUE(AnyFrameContains(console, "Soll jetzt weiter gedruckt werden ?"));
  EXPECT_EQ(printer().bytes, Page(1, 12, " 1- 1"));
  EXPECT_EQ(row(25), ListStatusRow(" 1- 1")) << dump();
  EXPECT_EQ(text(ListTop, ListLeft + 33, 7), " Liste ") << dump();
}

// Nein ends the run at once, without the form feed; the list dialog goes on
// and a second "Drucken" prints the whole page.
TEST_F(ListPrint, PrinterFailureThenNeinEndsWithoutFormFeed) {
  writeVocabulary(12);
  printer().failOn(7, dos::err::OutOfPaper);
  printFromList();
  press(key::Enter);  // OK in "Ihr Drucker hat kein Papier mehr"
  alt('n');
  EXPECT_FALSE(run());
  std::string firstRun = Page(1, 2, " 1- 1", false);
  EXPECT_EQ(printer().bytes, firstRun);
  EXPECT_TRUE(AnyFrameContains(console, "Ihr Drucker hat kein Papier mehr"));
  EXPECT_EQ(row(25), ListStatusRow(" 1- 1")) << dump();
  EXPECT_EQ(text(ListTop, ListLeft + 33, 7), " Liste ") << dump();

  printer().bytes.clear();
  printer().statements = 0;
  printFromList();
  press(key::Enter);
  alt('n');
  alt('d');
  EXPECT_FALSE(run());
  EXPECT_EQ(printer().bytes, firstRun + Page(1, 12, " 1- 1"));
}

// A printer FIFO whose reader stops in the middle of the page is a printer
// that is not ready; "Nein" gives the page up and the list goes on. The page
// is longer than a pipe holds, so it cannot all go out without the reader.
TEST_F(ListPrint, AFifoPrinterWhoseReaderGoesAwayIsNotReady) {
  writeVocabulary(2000);
  const std::string fifo = hostFile("prn").string();
  dos::SetPrinter(dos::PrinterFromSetting(fifo.c_str(), nullptr));
  test::FifoReader reader(fifo, Header().size() + 2);
  printFromList();
  press(key::Enter);     // OK in the error box
  press(key::Alt('n'));  // do not go on printing
  EXPECT_FALSE(run());
  EXPECT_EQ(reader.finish(), Header() + "\r\n");
  EXPECT_TRUE(AnyFrameContains(console, "Ihr Drucker ist nicht bereit"));
  EXPECT_TRUE(AnyFrameContains(console, "Soll jetzt weiter gedruckt werden ?"));
  EXPECT_EQ(text(ListTop, ListLeft + 33, 7), " Liste ") << dump();
  EXPECT_EQ(row(25), ListStatusRow(" 1- 47")) << dump();
}

TEST_F(ListPrint, HelpInTheQuestionThenAskedAgain) {
  writeVocabulary(3);
  writeHelpFile("LX.HLP", {"listdruck"});
  printer().failOn(5, dos::err::DeviceIoError);
  printFromList();
  press(key::Enter);  // OK
  press(key::F1);     // Hilfe in the question
  press(key::Esc);    // closes the help: the question again
  press(key::Enter);  // Ja
  EXPECT_FALSE(run());
  EXPECT_TRUE(AnyFrameContains(console, HelpPageLine("LX.HLP", "listdruck")));
  EXPECT_EQ(printer().bytes, Page(1, 3, " 1- 1"));
}

// Without a printer every line shows its message once and the run goes on.
TEST_F(ListPrint, NoPrinterShowsTheMessageForEveryLine) {
  writeVocabulary(1);
  printer().failOn(1, dos::err::DeviceUnavailable, true);
  printFromList();
  for (int i = 0; i < 6; ++i) press(key::Enter);  // header, rule, block line, empty line, record, form feed
  EXPECT_FALSE(run());
  EXPECT_EQ(printer().statements, 6);
  EXPECT_TRUE(printer().bytes.empty());
  EXPECT_FALSE(contains("Kein Drucker vorhanden")) << dump();
  EXPECT_EQ(text(ListTop, ListLeft + 33, 7), " Liste ") << dump();
}

// With search hits in the window, "Drucken" still prints the selected range.
TEST_F(ListPrint, AfterASearchThePrintoutIsTheRange) {
  writeVocabulary(3);
  press(key::F4);
  type("wort 2");
  press(key::Enter);
  alt('d');
  EXPECT_FALSE(run());
  EXPECT_TRUE(contains("Suchbegriff: WORT 2")) << dump();
  EXPECT_EQ(printer().bytes, Page(1, 3, " 1- 1"));
  // The status line had the search's hint; printing puts mode and range there.
  EXPECT_EQ(row(25), ListStatusRow(" 1- 1")) << dump();
}

}  // namespace
}  // namespace trainer_test
