// Review with a learning record over simulated days on the fixed clock: the
// first day asks the day's new pairs, later days what is due, most overdue
// first, a pair not known comes back the next day, and with nothing due a
// box says so. Without the launcher's setting the trainer writes nothing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "learning/calendar.h"
#include "learning/record_file.h"
#include "learning/record_format.h"
#include "pc/cp437.h"
#include "pc/keys.h"
#include "spine_screen.h"
#include "trainer_fixture.h"
#include "tui/kit.h"

namespace trainer_test {
namespace {

namespace fs = std::filesystem;
namespace key = pc::key;

constexpr int Top = 3;
constexpr int TextCol = 8 + 2;

// The environment of one test, put back afterwards.
class Environment {
 public:
  void set(const char* name, const std::string& value) {
    remember(name);
    ::setenv(name, value.c_str(), 1);
  }
  void unset(const char* name) {
    remember(name);
    ::unsetenv(name);
  }
  ~Environment() {
    for (const auto& [name, value, had] : saved_) {
      if (had) {
        ::setenv(name.c_str(), value.c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  void remember(const char* name) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? old : "", old != nullptr});
  }
  struct Saved {
    std::string name, value;
    bool had;
  };
  std::vector<Saved> saved_;
};

class Review : public TrainerFixture {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lexikant-review-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    state_ = pattern;
    environment_.set("LEXIKANT_LERNSTAND", (state_ / "lexikant").string());
    environment_.set("LEXIKANT_WIEDERHOLEN", "1");
    environment_.unset("LEXIKANT_NEU");
    environment_.unset("LEXIKANT_BEHALTEN");
    environment_.unset("LEXIKANT_SCHREIBEN");
  }
  void TearDown() override { fs::remove_all(state_); }

  void onDay(int day) {
    clock.time = {2027, 1, 3 + day, 10, 0, 0, 0};
    console.queue.clear();
  }
  std::int32_t dayNumber(int day) const { return learning::DayNumber(2027, 1, 3 + day); }
  // F3, then Lösung and a judgement for each answer, then OK on the result.
  void quiz(const std::vector<bool>& known) {
    press(key::F3);
    for (const bool k : known) {
      press(key::Enter);
      if (k) {
        press(key::Enter);
      } else {
        alt('n');
      }
    }
  }
  static std::vector<bool> Known(int n, std::set<int> notKnown = {}) {
    std::vector<bool> answers;
    for (int i = 1; i <= n; ++i) answers.push_back(!notKnown.count(i));
    return answers;
  }
  // The records judged on a day, in the order they were asked, from the log.
  std::vector<int> askedOn(int day) const {
    std::vector<int> records;
    for (const learning::LogEntry& e : learning::ReadLogFile((state_ / "lexikant").string())) {
      if (e.Day == dayNumber(day)) records.push_back(e.Record);
    }
    return records;
  }
  std::string header() const { return text(Top + 1, TextCol, 41); }
  // The two lines of the message box whose first one begins with `start`,
  // as far as the screen shows them; no longer than the box's lines.
  std::pair<std::string, std::string> boxLines(const std::string& start) const {
    for (int r = 1; r < pc::ScreenRows; ++r) {
      const std::size_t at = row(r).find(start);
      if (at == std::string::npos) continue;
      const auto shown = [&](int line) {
        std::string text = row(line).substr(at);
        text.resize(std::min(text.size(), text.find('\xB1')));  // the desktop beside the box
        while (!text.empty() && text.back() == ' ') text.pop_back();
        EXPECT_LE(text.size(), 70u) << text;
        return text;
      };
      return {shown(r), shown(r + 1)};
    }
    return {};
  }

  fs::path state_;
  Environment environment_;
};

TEST_F(Review, DaysOfReviewAskNewThenDueMostOverdueFirstAndThenNothing) {
  writeVocabulary(25);
  // Day 1: the day's 20 new pairs in record order; 3 and 7 not known.
  onDay(1);
  press(key::F3);
  EXPECT_FALSE(run());
  EXPECT_EQ(header(), "Blocknummer:  1- 1      Noch  20 Vokabeln") << dump();
  onDay(1);
  quiz(Known(20, {3, 7}));
  EXPECT_FALSE(run());
  EXPECT_TRUE(contains("Fertig! Sie haben 90% der Vokabeln gewusst.")) << dump();
  std::vector<int> firstTwenty;
  for (int n = 1; n <= 20; ++n) firstTwenty.push_back(n);
  EXPECT_EQ(askedOn(1), firstTwenty);

  // Day 2: the two not known are due; then the five new pairs still left.
  onDay(2);
  quiz(Known(7, {2}));
  EXPECT_FALSE(run());
  EXPECT_EQ(askedOn(2), (std::vector<int>{3, 7, 21, 22, 23, 24, 25}));

  // Day 3: only 7, not known again on day 2, is back.
  onDay(3);
  quiz(Known(1));
  EXPECT_FALSE(run());
  EXPECT_EQ(askedOn(3), (std::vector<int>{7}));

  // Day 6, after two days away: the pairs known on day 1 (due on day 4) are
  // more overdue than those of day 2 (due on day 5), and come first.
  onDay(6);
  quiz(Known(25, {22}));
  EXPECT_FALSE(run());
  // 7, known on day 3, is due today and comes last.
  EXPECT_EQ(askedOn(6), (std::vector<int>{1,  2,  4,  5,  6,  8, 9,  10, 11, 12, 13, 14, 15,
                                          16, 17, 18, 19, 20, 3, 21, 22, 23, 24, 25, 7}));

  // The same day once more: nothing due, a box instead of the quiz window.
  const auto record = learning::ReadRecordFile((state_ / "lexikant").string(), nullptr);
  ASSERT_TRUE(record);
  std::int32_t next = 0;
  for (const auto& [key, entry] : record->Pairs) {
    if (next == 0 || entry.Card.DueDay < next) next = entry.Card.DueDay;
  }
  onDay(6);
  press(key::F3);
  EXPECT_FALSE(run());
  EXPECT_TRUE(contains("Heute ist nichts mehr fällig."_cp)) << dump();
  EXPECT_TRUE(contains("Die nächste Vokabel ist am "_cp + learning::GermanDate(next) + " fällig."_cp))
      << dump();
  EXPECT_FALSE(contains(" Abfragen ")) << dump();
  // Record 23, not known today, is the next one: tomorrow.
  EXPECT_EQ(next, dayNumber(7));

  // The box's Hilfe opens its own page, then the menu is back.
  writeHelpFile("LX.HLP", {"nichts fällig"_cp});
  onDay(6);
  press(key::F3);
  press(key::F1);
  press(key::Esc);
  EXPECT_FALSE(run());
  EXPECT_TRUE(AnyFrameContains(console, HelpPageLine("LX.HLP", "nichts fällig"_cp)));
  EXPECT_TRUE(ShowsBareDesktop(tui::KIT_Screen())) << dump();
}

// Review with typed answers: the header counts the session's pairs, and the
// record gets what the learner chose, not what the check proposed.
TEST_F(Review, TypedAnswersRecordTheLearnersChoice) {
  environment_.set("LEXIKANT_SCHREIBEN", "1");
  environment_.set("LEXIKANT_NEU", "3");
  writeVocabulary(25);
  onDay(1);
  press(key::F3);
  EXPECT_FALSE(run());
  EXPECT_EQ(header(), "Blocknummer:  1- 1      Noch  3 Vokabeln ") << dump();

  onDay(1);
  press(key::F3);
  type("Uebersetzung 1");  // right: "Hab ich gewusst" proposed
  press(key::Enter);
  alt('n');
  type("Fremdwort 2");  // wrong: "Nicht gewusst" proposed
  press(key::Enter);
  alt('h');
  press(key::Enter);  // nothing typed, then the proposed "Nicht gewusst"
  press(key::Enter);
  EXPECT_FALSE(run());
  EXPECT_TRUE(contains("Fertig! Sie haben 33% der Vokabeln gewusst.")) << dump();
  std::vector<std::pair<int, learning::Grade>> judged;
  for (const learning::LogEntry& e : learning::ReadLogFile((state_ / "lexikant").string()))
    judged.emplace_back(e.Record, e.Rating);
  EXPECT_EQ(judged,
            (std::vector<std::pair<int, learning::Grade>>{
                {1, learning::Grade::Again}, {2, learning::Grade::Good}, {3, learning::Grade::Again}}));
}

// A second trainer of the same learner is refused while the first holds the
// record, as on a vocabulary file in use: on a class's list, which many
// trainers may read, the file lets both in.
TEST_F(Review, ASecondTrainerOfTheSameLearnerIsRefused) {
  writeVocabulary(5);
  learning::RecordStore first;
  std::string error;
  ASSERT_TRUE(first.open((state_ / "lexikant").string(), dayNumber(1), &error)) << error;
  onDay(1);
  EXPECT_FALSE(run());
  EXPECT_TRUE(contains("wird von einem anderen Lexikant benutzt. Lexikant wird beendet.")) << dump();
  onDay(1);
  press(key::Enter);
  press(key::F3);
  const std::optional<int> status = run();
  ASSERT_TRUE(status) << "the trainer went on\n" << dump();
  EXPECT_EQ(*status, 1);
  EXPECT_FALSE(fs::exists(state_ / "lexikant/lernstand.protokoll"));
}

TEST_F(Review, WithoutTheLaunchersSettingNothingIsWritten) {
  environment_.unset("LEXIKANT_LERNSTAND");
  environment_.set("XDG_STATE_HOME", (state_ / "state").string());
  environment_.set("HOME", (state_ / "home").string());
  fs::create_directories(state_ / "state");
  fs::create_directories(state_ / "home");
  writeVocabulary(5);
  std::set<std::string> before;
  for (const auto& entry : fs::directory_iterator(programDirectory())) before.insert(entry.path().filename());
  onDay(1);
  quiz(Known(5, {2}));
  EXPECT_FALSE(run());
  EXPECT_TRUE(contains("Fertig! Sie haben 80% der Vokabeln gewusst.")) << dump();
  std::set<std::string> after;
  for (const auto& entry : fs::directory_iterator(programDirectory())) after.insert(entry.path().filename());
  EXPECT_EQ(after, before);
  EXPECT_TRUE(fs::is_empty(state_ / "state"));
  EXPECT_TRUE(fs::is_empty(state_ / "home"));
}

// The learning record's messages in their box: each whole within the frame,
// a path too long for the box's two lines shortened at its start, so that
// the German words and the collection's name stay.
TEST_F(Review, TheRecordsMessagesShowWholeInTheirBox) {
  writeVocabulary(5);
  const std::string shortPath = (state_ / "lexikant/sammlungen/kl7").string();
  const std::string longPath =
      (state_ /
       "eine-sehr-lange-reihe-von-verzeichnissen/die-den-weg-zum-lernstand/weit-ueber-die-breite"
       "-des-kastens/hinaus-verlaengern/lexikant/sammlungen/kl7")
          .string();
  const std::string noDirectory = (state_ / "datei/lexikant/sammlungen/englisch-7b").string();
  const std::string noLongDirectory = (state_ / "datei").string() + longPath.substr(state_.string().size());
  std::ofstream((state_ / "datei").string()) << "kein Verzeichnis";
  enum class Make { Nothing, SecondTrainer, LogDirectory, NewRecordDirectory, BrokenRecord, LogOnly };
  const struct {
    std::string Directory;
    Make Setup;
    bool Judge;  // the message comes with the first judgement
    std::string Message;
    bool Shortened = false;  // too long for the box with its path whole
  } cases[] = {
      {noDirectory, Make::Nothing, false,
       "Das Verzeichnis " + noDirectory + " für den Lernstand lässt sich nicht anlegen."},
      {noLongDirectory, Make::Nothing, false,
       "Das Verzeichnis " + noLongDirectory + " für den Lernstand lässt sich nicht anlegen.", true},
      {shortPath, Make::SecondTrainer, false,
       "Der Lernstand in " + shortPath + " wird von einem anderen Lexikant benutzt. Lexikant wird beendet."},
      {longPath, Make::SecondTrainer, false,
       "Der Lernstand in " + longPath + " wird von einem anderen Lexikant benutzt. Lexikant wird beendet.",
       true},
      {shortPath, Make::LogDirectory, true,
       "Das Protokoll des Lernstands in " + shortPath + " lässt sich nicht schreiben."},
      {longPath, Make::LogDirectory, true,
       "Das Protokoll des Lernstands in " + longPath + " lässt sich nicht schreiben.", true},
      {shortPath, Make::NewRecordDirectory, true,
       "Der Lernstand in " + shortPath + " lässt sich nicht speichern."},
      {shortPath, Make::BrokenRecord, false,
       "Der Lernstand war von einer neueren Version; er liegt nun als lernstand.defekt-2027-01-04 beiseite "
       "und wird neu aufgebaut."},
      {shortPath, Make::LogOnly, false, "Der Lernstand fehlte; er wird aus seinem Protokoll neu aufgebaut."},
  };
  for (const auto& c : cases) {
    std::error_code ignored;  // nothing there, or under the plain file
    fs::remove_all(c.Directory, ignored);
    environment_.set("LEXIKANT_LERNSTAND", c.Directory);
    learning::RecordStore first;
    std::string error;
    if (c.Setup == Make::SecondTrainer) {
      ASSERT_TRUE(first.open(c.Directory, dayNumber(1), &error)) << error;
    }
    if (c.Setup == Make::LogDirectory) fs::create_directories(c.Directory + "/lernstand.protokoll");
    if (c.Setup == Make::NewRecordDirectory) fs::create_directories(c.Directory + "/lernstand.neu/voll");
    if (c.Setup == Make::BrokenRecord) {
      fs::create_directories(c.Directory);
      // The record's mark with a format version from the future.
      std::ofstream(c.Directory + "/lernstand")
          << learning::EncodeRecord({}).substr(0, 4) << "\x7F\x7F" << std::string(20, '\0');
    }
    if (c.Setup == Make::LogOnly) {
      fs::create_directories(c.Directory);
      std::ofstream(c.Directory + "/lernstand.protokoll") << "20820,1,0,3,00000001\n";
    }
    onDay(1);
    if (c.Judge) quiz({true});
    EXPECT_FALSE(run());
    first.close();
    const std::string message = *pc::Utf8ToCp437(c.Message);
    const auto [line1, line2] = boxLines(message.substr(0, 14));
    const std::string shown = line1 + (line1.ends_with('/') ? "" : " ") + line2;
    if (!c.Shortened) {
      EXPECT_EQ(shown, message) << dump();
      continue;
    }
    const std::size_t at = message.find(c.Directory);
    // Shortened: "..." and a tail of the path that names the collection.
    const std::string before = message.substr(0, at) + "...", after = message.substr(at + c.Directory.size());
    if (!shown.starts_with(before) || !shown.ends_with(after)) {
      ADD_FAILURE() << shown << dump();
      continue;
    }
    const std::string tail = shown.substr(before.size(), shown.size() - before.size() - after.size());
    EXPECT_TRUE(c.Directory.ends_with(tail) && tail.ends_with("/sammlungen/kl7")) << tail << dump();
  }
}

}  // namespace
}  // namespace trainer_test
