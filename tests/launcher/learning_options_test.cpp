// The learning record's options of `lexikant`: what goes together, what is
// handed to the trainer, and that --ohne-lernstand hands nothing.
#include "tools/launcher/learning_options.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The day the calls are checked on: 2 January 2027.
constexpr std::int32_t CheckDay = 20820;

// Turns arguments into options the way a command line would, leaving the first complaint in error.
// It never clears error: the caller passes it empty, or the check at the end is skipped.
launcher::LearningOptions Parse(const std::vector<std::string>& args, std::string& error) {
  launcher::LearningOptions options;
  // The index is handed over so that an option can move it past a separate value. With "-w",
  // "--neu", "5" the second round uses up both "--neu" and "5", and the loop ends.
  for (std::size_t i = 0; i < args.size(); ++i) {
    // True means that the option was recognised, not that its value is good: "--neu" without a
    // value still gives true and reports through error.
    EXPECT_TRUE(launcher::TakeLearningOption(args, i, options, error)) << args[i];
  }
  // What goes together is checked only after clean parsing, so a bad value is reported before a
  // bad combination.
  if (error.empty()) error = launcher::CheckLearningOptions(options, CheckDay);
  return options;
}

// The exam day may be the day of the call: 2027-01-02 is day 20820, equal to CheckDay, and passes,
// while 2027-01-01 is day 20819 and is over.
TEST(LearningOptions, GoodCallsPassAndBadOnesAreRefusedInGerman) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // empty: accepted
  } cases[] = {
      {{"-w"}, ""},
      {{"--wiederholen", "--neu", "5", "--behalten=0.95"}, ""},
      {{"-w", "--pruefung", "2027-03-01"}, ""},
      {{"-w", "--pruefung", "2027-01-02"}, ""},
      {{"--lernstand", "--datum", "2027-02-01", "--csv"}, ""},
      {{"--ohne-lernstand"}, ""},
      {{"-w", "--neu", "zehn"}, "--neu braucht eine ganze Zahl von 0 bis 9999, nicht „zehn“."},
      {{"-w", "--neu", "-1"}, "--neu braucht eine ganze Zahl von 0 bis 9999, nicht „-1“."},
      {{"-w", "--behalten", "0.99"}, "--behalten braucht einen Wert von 0.80 bis 0.97, nicht „0.99“."},
      {{"-w", "--behalten", "0.9x"}, "--behalten braucht einen Wert von 0.80 bis 0.97, nicht „0.9x“."},
      {{"-w", "--pruefung", "1.3.2027"}, "„1.3.2027“ ist kein Datum der Form JJJJ-MM-TT."},
      {{"-w", "--pruefung", "2027-01-01"},
       "Der Prüfungstag 2027-01-01 ist schon vorbei; --pruefung braucht heute oder einen späteren Tag."},
      {{"-w", "--pruefung=2026-12-31"},
       "Der Prüfungstag 2026-12-31 ist schon vorbei; --pruefung braucht heute oder einen späteren Tag."},
      {{"--neu", "5"}, "--neu, --behalten und --pruefung gelten nur mit --wiederholen."},
      {{"--ohne-lernstand", "-w"}, "--ohne-lernstand schließt --wiederholen und --lernstand aus."},
      {{"--csv"}, "--datum, --csv und --protokoll gelten nur mit --lernstand."},
      {{"-w", "--neu"}, "--neu braucht einen Wert; Hilfe mit: lexikant --help"},
  };
  for (const Case& c : cases) {
    // A new string for each case, so that no message carries over into the next.
    std::string error;
    Parse(c.args, error);
    EXPECT_EQ(error, c.error) << c.args[0] << " " << c.args.size();
  }
}

// The three calls build on one another through the process environment: each has to remove what
// the one before set and it does not want, so their order matters.
TEST(LearningOptions, TheTrainerGetsTheRecordOfTheCollectionOrNothing) {
  ::setenv("XDG_STATE_HOME", "/tmp/zustand", 1);
  std::string error;
  ASSERT_TRUE(launcher::PassLearningRecord(Parse({"-w", "--neu", "7"}, error), "Latein", error)) << error;
  // The named collection adds sammlungen/Latein to the state directory; the empty name further
  // down stops at lexikant.
  EXPECT_STREQ(std::getenv("LEXIKANT_LERNSTAND"), "/tmp/zustand/lexikant/sammlungen/Latein");
  EXPECT_STREQ(std::getenv("LEXIKANT_WIEDERHOLEN"), "1");
  EXPECT_STREQ(std::getenv("LEXIKANT_NEU"), "7");

  // Without review the record is kept, and no review setting of before stays.
  ASSERT_TRUE(launcher::PassLearningRecord(Parse({}, error), "", error)) << error;
  EXPECT_STREQ(std::getenv("LEXIKANT_LERNSTAND"), "/tmp/zustand/lexikant");
  // getenv gives null only for a variable that is not set, so an empty value left behind would
  // fail here.
  EXPECT_EQ(std::getenv("LEXIKANT_WIEDERHOLEN"), nullptr);
  EXPECT_EQ(std::getenv("LEXIKANT_NEU"), nullptr);

  ASSERT_TRUE(launcher::PassLearningRecord(Parse({"--ohne-lernstand"}, error), "", error)) << error;
  EXPECT_EQ(std::getenv("LEXIKANT_LERNSTAND"), nullptr);
  ::unsetenv("XDG_STATE_HOME");
}

TEST(LearningOptions, TheStandingWithoutARecordSaysHowToStartOne) {
  ::setenv("XDG_STATE_HOME", "/tmp/lexikant-kein-zustand-da", 1);
  std::ostringstream out, err;
  std::string error;
  // A missing record is no error: the status is 0 and the hint goes to the normal output.
  EXPECT_EQ(launcher::PrintStanding(Parse({"--lernstand"}, error), "", "/nirgends", out, err), 0);
  EXPECT_EQ(out.str(), "Noch kein Lernstand: er beginnt mit der ersten Abfrage (F3) in lexikant.\n");
  EXPECT_EQ(err.str(), "");
  ::unsetenv("XDG_STATE_HOME");
}

}  // namespace
