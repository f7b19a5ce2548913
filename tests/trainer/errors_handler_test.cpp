// The runtime error handler: every code's message and continuation, reached
// through the test printer and the file layer's write faults.
#include <gtest/gtest.h>

#include <vector>

#include "dos/files.h"
#include "dos/printer.h"
#include "dos/runtime_error.h"
#include "pc/keys.h"
#include "spine_screen.h"
#include "trainer/error_handler.h"
#include "trainer/trainer.h"
#include "trainer_fixture.h"
#include "tui/kit.h"

namespace trainer_test {
namespace {

namespace key = pc::key;

// The learn window's first side (frame corner 4, 8; row 3, column 2).
constexpr int LearnFirstSideRow = 7;
constexpr int LearnTextCol = 10;

const std::string ExitQuestionText = "Soll Lexikant wirklich beendet werden ?";

std::string Field(const std::string& text, std::size_t width) {
  std::string field = text;
  field.resize(width, ' ');
  return field;
}

struct Message {
  int code;
  std::string line1, line2;
};

class Errors : public TrainerFixture {
 protected:
  void TearDown() override { dos::FailWriteAfter(0, 0); }

  void freshPrinter(int failAt, int code, bool repeat = false) {
    printer().bytes.clear();
    printer().statements = 0;
    printer().failOn(failAt, code, repeat);
  }
  void restart() {
    tui::KIT_Init(console, clock, speaker);
    console.frames.clear();
    speaker.tones.clear();
  }
  bool showed(const Message& m) const {
    return AnyFrameContains(console, m.line1) && AnyFrameContains(console, m.line2);
  }
  bool chimed() const {
    return speaker.tones.size() >= 2 && speaker.tones[0] == pc::Tone{400, 0.4} &&
           speaker.tones[1] == pc::Tone{600, 0.3};
  }
  std::string learnFirstSide() const { return text(LearnFirstSideRow, LearnTextCol, 31); }
  // A complete pair typed into the editor and saved.
  void saveInEditor() {
    alt('v');
    press(key::Char('d'));
    type("neu");
    press(key::Enter);
    type("new");
    press(key::Enter);
    press(key::Enter);
  }
  static std::string LearnLine(int n) {
    return Field(ForeignWordOf(n), 31) + "   " + Field(TranslationOf(n), 45) + "\r\n";
  }
  static std::string LearnHeaderBytes() {
    return Field("Lexikant 2.2 - Das Lernprogramm !", 61) + "01.01.1995  00:00\r\n" +
           std::string(78, '\xC4') + "\r\n\r\n";
  }
};

const Message PrinterMessages[] = {
    {dos::err::DeviceFault, "Ihr Drucker ist nicht bereit", "Bitte beheben Sie den Fehler"},
    {dos::err::OutOfPaper, "Ihr Drucker hat kein Papier mehr", "Bitte beheben Sie den Fehler"},
    {dos::err::DeviceIoError, "Ihr Drucker ist nicht bereit", "Bitte beheben Sie den Fehler"},
};

// Learn mode goes on with the same pair; the pair is not printed, and the
// page is not ejected at the end once a print has failed.
TEST_F(Errors, PrinterFailureInLearnModeGoesBackToTheSamePair) {
  writeVocabulary(3);
  for (const Message& m : PrinterMessages) {
    SCOPED_TRACE(m.code);
    restart();
    freshPrinter(5, m.code);  // header and pair 1 pass, pair 2 fails
    press(key::F2);
    alt('d');
    alt('w');
    alt('d');
    press(key::Enter);
    EXPECT_FALSE(run());
    EXPECT_TRUE(showed(m)) << dump();
    EXPECT_TRUE(chimed());
    EXPECT_FALSE(contains(m.line1)) << dump();
    EXPECT_EQ(learnFirstSide(), Field(ForeignWordOf(2), 31)) << dump();
    EXPECT_EQ(trainer::LearnPrintPending, 0);

    restart();
    freshPrinter(5, m.code);
    press(key::F2);
    alt('d');
    alt('w');
    alt('d');
    press(key::Enter);
    alt('w');  // the learn loop still answers
    press(key::Esc);
    press(key::Esc);
    alt('j');
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(AnyFrameContains(console, Field(ForeignWordOf(3), 31)));
    EXPECT_EQ(printer().bytes, LearnHeaderBytes() + LearnLine(1));
  }
}

// Without a printer every statement of the print action tells so once and
// the action goes on with the next one: three header lines and the pair.
TEST_F(Errors, NoPrinterShowsTheMessageForEveryStatement) {
  writeVocabulary(3);
  freshPrinter(1, dos::err::DeviceUnavailable, true);
  press(key::F2);
  alt('d');
  for (int i = 0; i < 4; ++i) press(key::Enter);
  EXPECT_FALSE(run());
  EXPECT_TRUE(showed({68, "Kein Drucker vorhanden", "Pech gehabt!"}));
  EXPECT_FALSE(contains("Kein Drucker vorhanden")) << dump();  // exactly four boxes
  EXPECT_EQ(learnFirstSide(), Field(ForeignWordOf(1), 31)) << dump();
  EXPECT_EQ(printer().statements, 4);
}

TEST_F(Errors, PrinterFailureOfTheFinalFormFeedStillEndsTheProgram) {
  writeVocabulary(3);
  std::vector<Message> messages(std::begin(PrinterMessages), std::end(PrinterMessages));
  messages.push_back({dos::err::DeviceUnavailable, "Kein Drucker vorhanden", "Pech gehabt!"});
  for (const Message& m : messages) {
    SCOPED_TRACE(m.code);
    restart();
    freshPrinter(5, m.code);  // the form feed after one printed pair
    press(key::F2);
    alt('d');
    press(key::Esc);
    press(key::Esc);
    alt('j');
    press(key::Enter);
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(ended());
    EXPECT_TRUE(showed(m));
    EXPECT_EQ(printer().bytes, LearnHeaderBytes() + LearnLine(1));
  }
}

// The list's half of the printer branch: asked whether to go on, Ja runs the
// failed statement again, Nein gives up the print run, Hilfe asks again.
TEST_F(Errors, ListPrintingAsksWhetherToGoOn) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;  // after the error box's OK
    bool abandoned;
    bool help;
  };
  const Case cases[] = {
      {"Ja", {key::Alt('j')}, false, false},
      {"Nein", {key::Alt('n')}, true, false},
      {"Esc", {key::Esc}, true, false},
      {"Hilfe, then Ja", {key::F1, key::Esc, key::Alt('j')}, false, true},
  };
  writeHelpFile("LX.HLP", {"listdruck"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    freshPrinter(1, dos::err::OutOfPaper);
    trainer::MessageHelpFile = "C:\\LX.HLP";
    trainer::State().ActiveFeature = vocab::ListFeature;
    trainer::LearnPrintPending = 1;
    press(key::Enter);
    for (const std::uint16_t k : c.keys) press(k);
    bool abandoned = false;
    EXPECT_FALSE(run([&] {
      try {
        trainer::PrinterStatement([] { dos::PrintLine("Zeile"); });
      } catch (const trainer::PrintAbandoned&) {
        abandoned = true;
      }
    }));
    EXPECT_EQ(abandoned, c.abandoned);
    EXPECT_EQ(printer().bytes, c.abandoned ? "" : "Zeile\r\n");
    EXPECT_TRUE(AnyFrameContains(console, "Soll jetzt weiter gedruckt werden ?"));
    EXPECT_EQ(AnyFrameContains(console, HelpPageLine("LX.HLP", "listdruck")), c.help);
    EXPECT_EQ(trainer::LearnPrintPending, 0);
    EXPECT_EQ(tui::KIT_WindowDepth(), 0);
  }
}

// A full disk while saving: the editor's window goes, the menu is back, the
// file is as it was and the range is not refreshed.
TEST_F(Errors, DiskFullWhileSavingAbandonsTheEditor) {
  writeVocabulary(86);
  const std::string before = vocabularyBytes();
  alt('v');
  press(key::Char('e'));
  press(key::Down);
  press(key::Esc);  // "von" 2 chosen, the whole file still selected
  dos::FailWriteAfter(1, dos::err::DiskFull);
  saveInEditor();
  press(key::Enter);
  EXPECT_FALSE(run());
  EXPECT_TRUE(showed({61, "Der Datenträger ist voll"_cp, "Die Funktion Editieren wird abgebrochen"}));
  EXPECT_TRUE(chimed());
  EXPECT_EQ(vocabularyBytes(), before);
  EXPECT_EQ(tui::KIT_WindowDepth(), 0);
  EXPECT_TRUE(ShowsBareDesktop(tui::KIT_Screen())) << dump();
  EXPECT_EQ(row(25), MainStatusRow(" 1- 2")) << dump();
}

TEST_F(Errors, FileErrorsGoBackToTheMenuOrEndTheProgram) {
  struct Case {
    Message message;
    bool ends;
  };
  const Case cases[] = {
      {{dos::err::PermissionDenied, "Dateizugriff verweigert", " "}, false},
      {{dos::err::DiskNotReady, "Laufwerk nicht bereit", "Beheben Sie den Fehler"}, false},
      {{dos::err::DiskMediaError, "Speichermedium defekt", "Lexikant wird abgebrochen"}, true},
      {{dos::err::OutOfMemory, "Nicht genügend Speicher vorhanden"_cp, "Lexikant wird abgebrochen"}, true},
      {{dos::err::FileNotFound, "Unbekannter Fehler aufgetreten", "Fehlercode  53"}, true},
  };
  writeVocabulary(5);
  const std::string before = vocabularyBytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.code);
    restart();
    freshPrinter(0, 0);
    press(key::F2);
    alt('d');  // a printed page: the program end must not eject it
    press(key::Esc);
    dos::FailWriteAfter(1, c.message.code);
    saveInEditor();
    press(key::Enter);
    const std::optional<int> status = run();
    EXPECT_TRUE(showed(c.message));
    EXPECT_EQ(vocabularyBytes(), before);
    EXPECT_EQ(ended(), c.ends);
    if (c.ends) {
      // The run failed: whoever started the program must be able to tell.
      ASSERT_TRUE(status);
      EXPECT_NE(*status, 0);
      EXPECT_FALSE(AnyFrameContains(console, ExitQuestionText));
      EXPECT_EQ(printer().bytes.find('\f'), std::string::npos);
    } else {
      EXPECT_EQ(tui::KIT_WindowDepth(), 0);
      EXPECT_TRUE(ShowsBareDesktop(tui::KIT_Screen())) << dump();
      EXPECT_EQ(row(25), MainStatusRow(" 1- 1")) << dump();
    }
  }
}

// Hilfe in the error box shows the code's topic once; the continuation
// follows without a second box.
TEST_F(Errors, HilfeShowsTheTopicThenTheContinuation) {
  writeVocabulary(5);
  writeHelpFile("LX.HLP", {"71"});
  dos::FailWriteAfter(1, dos::err::DiskNotReady);
  saveInEditor();
  press(key::F1);
  press(key::Esc);  // closes the help window
  EXPECT_FALSE(run());
  EXPECT_TRUE(AnyFrameContains(console, HelpPageLine("LX.HLP", "71")));
  EXPECT_FALSE(contains("Laufwerk nicht bereit")) << dump();
  EXPECT_EQ(tui::KIT_WindowDepth(), 0);
  EXPECT_EQ(row(25), MainStatusRow(" 1- 1")) << dump();
}

}  // namespace
}  // namespace trainer_test
