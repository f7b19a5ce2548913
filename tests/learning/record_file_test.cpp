// The learning record on disk: what is written is read back, anything else
// is refused whole and set aside, one writer at a time, and the log gives the
// same record again.
#include "learning/record_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "learning/calendar.h"
#include "learning/record_format.h"

namespace {

namespace fs = std::filesystem;
using learning::Grade;

// Four reviews make three entries, because pair 1 is asked twice in direction 0 and once in
// direction 1. The log text in the ReviewLog test spells out the same four reviews, so the two
// must be changed together.
learning::LearningRecord SampleRecord() {
  learning::LearningRecord record;
  const learning::ScheduleSettings settings;
  learning::EnterReview(record, 1, 0, 0x1111, 100, Grade::Good, settings);
  learning::EnterReview(record, 1, 0, 0x1111, 103, Grade::Again, settings);
  learning::EnterReview(record, 1, 1, 0x1111, 103, Grade::Good, settings);
  learning::EnterReview(record, 700, 0, 0x2222, 104, Grade::Good, settings);
  return record;
}

void ExpectSame(const learning::LearningRecord& a, const learning::LearningRecord& b) {
  // With equal sizes, finding each key of a in b proves that both hold the same keys; at() throws
  // on a missing one. A failed assertion here leaves only this helper, and the calling test goes
  // on.
  ASSERT_EQ(a.Pairs.size(), b.Pairs.size());
  for (const auto& [key, entry] : a.Pairs) {
    const learning::PairEntry& other = b.Pairs.at(key);
    EXPECT_EQ(entry.Checksum, other.Checksum) << key;
    EXPECT_EQ(entry.FirstDay, other.FirstDay) << key;
    // Compared exactly, without a tolerance: the file must keep every bit of the floating-point
    // values, and a rebuild from the log must repeat the same arithmetic.
    EXPECT_EQ(entry.Card.memory.Stability, other.Card.memory.Stability) << key;
    EXPECT_EQ(entry.Card.memory.Difficulty, other.Card.memory.Difficulty) << key;
    EXPECT_EQ(entry.Card.LastDay, other.Card.LastDay) << key;
    EXPECT_EQ(entry.Card.DueDay, other.Card.DueDay) << key;
    EXPECT_EQ(entry.Card.Reviews, other.Card.Reviews) << key;
    EXPECT_EQ(entry.Card.Lapses, other.Card.Lapses) << key;
  }
}

TEST(RecordFormat, WrittenIsReadBackAndEveryDamageIsRefused) {
  const learning::LearningRecord record = SampleRecord();
  const std::string bytes = learning::EncodeRecord(record);
  // 12 bytes in front, 40 for each of the three entries and 4 at the end, 136 in all. A change of
  // the layout shows here.
  EXPECT_EQ(bytes.size(), 12u + 3 * 40 + 4);
  std::string why;
  const auto back = learning::DecodeRecord(bytes, &why);
  ASSERT_TRUE(back) << why;
  ExpectSame(record, *back);

  std::string newer = bytes;
  // Byte 4 is read as the version; a higher one must get its own message and not be reported as
  // damage.
  newer[4] = 2;
  std::string flipped = bytes;
  // Byte 30 lies 18 bytes into the first entry, which begins at byte 12. The length stays right,
  // so only a check over the contents can find the flipped bit.
  flipped[30] ^= 0x01;
  struct Case {
    std::string name, bytes, why;
  } cases[] = {
      {"empty", "", "unlesbar"},
      {"garbage", std::string(200, 'x'), "unlesbar"},
      {"truncated", bytes.substr(0, bytes.size() - 7), "unvollständig"},
      {"longer", bytes + "x", "unvollständig"},
      {"newer version", newer, "von einer neueren Version"},
      {"one bit", flipped, "beschädigt"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(learning::DecodeRecord(c.bytes, &why)) << c.name;
    EXPECT_EQ(why, c.why) << c.name;
  }
}

TEST(LearningRecord, AnEditedPairStartsAgainAsNew) {
  learning::LearningRecord record = SampleRecord();
  ASSERT_NE(learning::KnownPair(record, 1, 0, 0x1111), nullptr);
  // The entry is still stored, but under another checksum it counts as unknown.
  EXPECT_EQ(learning::KnownPair(record, 1, 0, 0x9999), nullptr);
  learning::EnterReview(record, 1, 0, 0x9999, 110, Grade::Good, {});
  const learning::PairEntry* edited = learning::KnownPair(record, 1, 0, 0x9999);
  ASSERT_NE(edited, nullptr);
  // Carried on from the old entry this would be 3, and the first day would still be 100.
  EXPECT_EQ(edited->Card.Reviews, 1);
  EXPECT_EQ(edited->Card.Lapses, 0);
  EXPECT_EQ(edited->FirstDay, 110);
  EXPECT_EQ(edited->Card.memory.Stability, learning::FirstMemory(Grade::Good).Stability);
  // The other direction of the same pair keeps its own memory until asked.
  EXPECT_NE(learning::KnownPair(record, 1, 1, 0x1111), nullptr);
  // The checksum is of the bytes: one changed blank is another pair.
  EXPECT_NE(learning::PairChecksum(std::string(76, ' ')), learning::PairChecksum(std::string(75, ' ') + "x"));
}

TEST(ReviewLog, ItsLinesGiveTheRecordAgainAndTheOptimizerColumns) {
  const std::string text =
      "100,1,0,3,00001111\n"
      "103,1,0,1,00001111\n"
      "kaputt\n"
      "103,1,1,3,00001111\n"
      "104,700,0,3,00002222\n"
      "105,700,0,3,0000";  // cut short by a crash
  const std::vector<learning::LogEntry> log = learning::ParseLog(text);
  // Two of the six lines are dropped: "kaputt", and the last one, whose checksum has four digits
  // instead of eight. A bad line in the middle does not stop those after it from being read.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(learning::FormatLogLine(log[0]), "100,1,0,3,00001111\n");
  ExpectSame(learning::RebuildRecord(log, {}), SampleRecord());
  // The card number is twice the record plus the direction, so pair 1 gives 2 and 3. The time is
  // noon of the day in milliseconds: 100 * 86400000 + 43200000 = 8683200000.
  EXPECT_EQ(learning::OptimizerCsv({log[0], log[2]}),
            "card_id,review_time,review_rating\n"
            "2,8683200000,3\n"
            "3,8942400000,3\n");
}

TEST(Calendar, DaysAndDates) {
  EXPECT_EQ(learning::DayNumber(1970, 1, 1), 0);
  EXPECT_EQ(learning::DayNumber(2027, 1, 2), 20820);
  EXPECT_EQ(learning::GermanDate(20821), "03.01.2027");
  EXPECT_EQ(learning::IsoDate(learning::DayNumber(2024, 2, 29)), "2024-02-29");
  EXPECT_EQ(learning::ParseIsoDate("2027-01-03"), 20821);
  // Among these are a leap day in a common year, a month 13, a month of one digit, the German
  // order and a letter at the end.
  for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1-03", "03.01.2027", "2027-01-0x", ""}) {
    EXPECT_FALSE(learning::ParseIsoDate(bad)) << bad;
  }
}

class RecordStore : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lexikant-record-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    // mkdtemp has put the real name into the array, so it is read only after the call.
    base_ = pattern;
    // Two levels that do not exist yet, so open has to make them itself.
    directory_ = (base_ / "state" / "lexikant").string();
  }
  void TearDown() override { fs::remove_all(base_); }
  // Compared as a whole set, the names also betray a temporary file left behind, in whatever order
  // the directory lists them.
  std::set<std::string> names() const {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(directory_))
      found.insert(entry.path().filename().string());
    return found;
  }
  static learning::LogEntry Judgement(int record, std::int32_t day, Grade grade) {
    return {day, record, 0, grade, 0xABCD};
  }

  fs::path base_;
  std::string directory_;
  std::string error_;
};

TEST_F(RecordStore, KeepsItsJudgementsOverRunsAndHasOneWriter) {
  {
    learning::RecordStore store;
    ASSERT_TRUE(store.open(directory_, 200, &error_)) << error_;
    EXPECT_TRUE(store.notice().empty());
    ASSERT_TRUE(store.enter(Judgement(5, 200, Grade::Good), {}, &error_)) << error_;
    ASSERT_TRUE(store.enter(Judgement(6, 200, Grade::Again), {}, &error_)) << error_;

    learning::RecordStore second;
    // Both stores live in one process, so a lock that belongs to the process, as POSIX record
    // locks do, would not refuse the second.
    EXPECT_FALSE(second.open(directory_, 200, &error_));
    EXPECT_NE(error_.find("von einem anderen Lexikant benutzt"), std::string::npos) << error_;
  }
  // The block above has ended, so the first store is destroyed and has given the directory free.
  EXPECT_EQ(names(), (std::set<std::string>{"lernstand", "lernstand.protokoll"}));
  learning::RecordStore again;
  ASSERT_TRUE(again.open(directory_, 201, &error_)) << error_;
  EXPECT_EQ(again.record().Pairs.size(), 2u);
  // Each judgement goes into both the record and the log, and the two must tell the same history.
  ExpectSame(again.record(), learning::RebuildRecord(learning::ReadLogFile(directory_), {}));
  EXPECT_EQ(fs::status(directory_).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(RecordStore, ABrokenRecordIsSetAsideAndBuiltAgainFromTheLog) {
  {
    learning::RecordStore store;
    ASSERT_TRUE(store.open(directory_, 200, &error_)) << error_;
    ASSERT_TRUE(store.enter(Judgement(5, 200, Grade::Good), {}, &error_)) << error_;
  }
  // Read before the damage below, as the measure for what the log has to give back.
  const learning::LearningRecord before = *learning::ReadRecordFile(directory_, nullptr);
  std::ofstream(directory_ + "/lernstand", std::ios::trunc) << "Unsinn";
  std::ofstream(directory_ + "/lernstand.neu") << "halb";  // a save killed before its rename

  learning::RecordStore store;
  // The day given here names the file set aside: lernstand.defekt-2027-01-02.
  ASSERT_TRUE(store.open(directory_, learning::DayNumber(2027, 1, 2), &error_)) << error_;
  EXPECT_EQ(store.notice(),
            "Der Lernstand war unlesbar; er liegt nun als lernstand.defekt-2027-01-02 beiseite und wird neu "
            "aufgebaut.");
  ExpectSame(store.record(), before);
  // The unfinished save is gone, and there is no new lernstand yet: while the store is open the
  // rebuilt record is held in memory. The next test finds it on disk after close.
  EXPECT_EQ(names(), (std::set<std::string>{"lernstand.defekt-2027-01-02", "lernstand.protokoll"}));
  std::ifstream aside(directory_ + "/lernstand.defekt-2027-01-02");
  std::string kept;
  std::getline(aside, kept);
  EXPECT_EQ(kept, "Unsinn");
}

// With the record gone and its log left, the learner's history comes back
// from the log, is written as the record again and said once.
TEST_F(RecordStore, AMissingRecordIsBuiltAgainFromTheLog) {
  fs::create_directories(directory_);
  // Pair 5 known twice, pair 9 (other direction) forgotten once.
  std::ofstream(directory_ + "/lernstand.protokoll") << "20800,5,0,3,0000abcd\n"
                                                        "20803,5,0,3,0000abcd\n"
                                                        "20803,9,1,1,00001234\n";
  const learning::LearningRecord expected = learning::RebuildRecord(learning::ReadLogFile(directory_), {});
  // Makes sure that the comparisons below are not between two empty records.
  ASSERT_EQ(expected.Pairs.size(), 2u);

  learning::RecordStore store;
  ASSERT_TRUE(store.open(directory_, 20810, &error_)) << error_;
  EXPECT_EQ(store.notice(), "Der Lernstand fehlte; er wird aus seinem Protokoll neu aufgebaut.");
  ExpectSame(store.record(), expected);
  // Closing writes the rebuilt record even though no judgement was entered.
  store.close();
  EXPECT_EQ(names(), (std::set<std::string>{"lernstand", "lernstand.protokoll"}));
  ExpectSame(*learning::ReadRecordFile(directory_, nullptr), expected);
  // The same store can be opened again after close. It now finds its record on disk, so the notice
  // of the first opening must not linger.
  ASSERT_TRUE(store.open(directory_, 20810, &error_)) << error_;
  EXPECT_TRUE(store.notice().empty()) << store.notice();
}

}  // namespace
