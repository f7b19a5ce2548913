// The standing report for a known history, exactly as `lexikant --lernstand`
// prints it, and the same figures as CSV.
#include "learning/standing.h"

#include <gtest/gtest.h>

#include "learning/calendar.h"
#include "learning/review_log.h"

namespace {

class StandingReport : public ::testing::Test {
 protected:
  // 50 pairs (two blocks); on 4 January 2027 pairs 1 to 5 were asked, 3 not
  // known; on 5 January pairs 3 and 44; pair 2 was edited since.
  void SetUp() override {
    // Pair n has its checksum, 1000 + n, at index n - 1: pair 2 starts with 1002.
    for (int n = 1; n <= 50; ++n) checksums.push_back(static_cast<std::uint32_t>(1000 + n));
    const std::int32_t first = learning::DayNumber(2027, 1, 4);
    std::vector<learning::LogEntry> log;
    for (int n = 1; n <= 5; ++n) {
      log.push_back({first, n, 0, n == 3 ? learning::Grade::Again : learning::Grade::Good, checksums[n - 1]});
    }
    log.push_back({first + 1, 3, 0, learning::Grade::Good, checksums[2]});
    log.push_back({first + 1, 44, 0, learning::Grade::Good, checksums[43]});
    // The third field is the direction. This answer must not touch the report for direction 0,
    // where pair 44 still counts as learned.
    log.push_back({first + 1, 44, 1, learning::Grade::Again, checksums[43]});
    record = learning::RebuildRecord(log, {});
    // Has to come after the log is filled: the entries hold the old 1002, so the mismatch makes
    // pair 2 new again. Block 1 is left with 4 learned pairs (1, 3, 4, 5) and 39 new ones.
    checksums[1] = 7;  // pair 2 edited
  }
  std::vector<std::uint32_t> checksums;
  learning::LearningRecord record;
};

TEST_F(StandingReport, TheTableAndTheForecastOfAKnownHistory) {
  const std::int32_t today = learning::DayNumber(2027, 1, 7);
  const learning::Standing standing = learning::ComputeStanding(record, checksums, 0, today, today);
  // The percentages fit a mean over all pairs of a row, new ones as 0 and learned ones near 0.9: 4
  // * 0.9 / 43 gives 8, 0.9 / 7 gives 13, 4.5 / 50 gives 9. The 7-day column leaves out the 3 due
  // today.
  EXPECT_EQ(learning::StandingText(standing),
            "Lernstand am 07.01.2027, Richtung F/D\n"
            "\n"
            "Block     neu  gelernt  heute fällig  in 7 Tagen fällig  Erinnerung\n"
            "1          39        4             3                  1          8 %\n"
            "2           6        1             0                  1         13 %\n"
            "Summe      45        5             3                  2          9 %\n"
            "\n"
            "Fällig in den nächsten 14 Tagen:\n"
            "Do 07.01.     3 ##################################################\n"
            "Fr 08.01.     2 ##################################\n"
            "Sa 09.01.     0\n"
            "So 10.01.     0\n"
            "Mo 11.01.     0\n"
            "Di 12.01.     0\n"
            "Mi 13.01.     0\n"
            "Do 14.01.     0\n"
            "Fr 15.01.     0\n"
            "Sa 16.01.     0\n"
            "So 17.01.     0\n"
            "Mo 18.01.     0\n"
            "Di 19.01.     0\n"
            "Mi 20.01.     0\n");
  EXPECT_TRUE(learning::HasDirection(record, 1));
}

TEST_F(StandingReport, ALaterDayLowersTheRecallAndTheCsvHoldsTheSameFigures) {
  const std::int32_t today = learning::DayNumber(2027, 1, 7);
  // Only the last argument, the day the recall is estimated for, moves to 1 March, so the counts
  // stay and the recall falls from 9 to 6 %.
  const learning::Standing later =
      learning::ComputeStanding(record, checksums, 0, today, learning::DayNumber(2027, 3, 1));
  const std::string text = learning::StandingText(later);
  EXPECT_NE(text.find("Summe      45        5             3                  2          6 %\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("(Erinnerung erwartet für den 01.03.2027)\n"), std::string::npos) << text;
  const std::string csv =
      learning::StandingCsv(learning::ComputeStanding(record, checksums, 0, today, today));
  // Compares everything up to and including the first blank line. Without one, npos + 2 would wrap
  // to 1 and the single character left would not match.
  EXPECT_EQ(csv.substr(0, csv.find("\n\n") + 2),
            "richtung,block,neu,gelernt,heute_faellig,in_7_tagen_faellig,erinnerung_prozent\n"
            "F/D,1,39,4,3,1,8\n"
            "F/D,2,6,1,0,1,13\n"
            "F/D,summe,45,5,3,2,9\n"
            "\n");
  EXPECT_NE(csv.find("F/D,2027-01-08,2\n"), std::string::npos) << csv;
}

}  // namespace
