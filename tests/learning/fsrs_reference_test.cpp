// Every step of the reference table (made by tools/fsrs_reference from the
// reference implementation) replayed through the scheduler without fuzz.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "learning/scheduler.h"

namespace {

TEST(FsrsReference, EveryStepOfTheTableAgrees) {
  std::ifstream table(LEXIKANT_SOURCE_DIR "/tests/learning/fsrs_reference.txt");
  ASSERT_TRUE(table.is_open());
  learning::ScheduleSettings settings;
  settings.Fuzz = false;
  learning::CardState card;
  // No sequence of the table may use -1, or its first row would not be seen as a new start.
  int current = -1;
  int steps = 0;
  int sequences = 0;
  std::string line;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int sequence = 0, day = 0, rating = 0, due = 0;
    double stability = 0, difficulty = 0;
    ASSERT_TRUE(fields >> sequence >> day >> rating >> stability >> difficulty >> due) << line;
    if (sequence != current) {
      card = {};
      current = sequence;
      ++sequences;
    }
    // The card is carried from row to row, so the rows of a sequence must stand together and in
    // order of time.
    card = learning::Review(card, day, static_cast<learning::Grade>(rating), settings, 0.0);
    ++steps;
    // Each step builds on the one before, so the test stops at the first row that disagrees. The
    // memory values may be off by 1e-4, the due day not at all.
    ASSERT_NEAR(card.memory.Stability, stability, 1e-4) << "sequence " << sequence << ": " << line;
    ASSERT_NEAR(card.memory.Difficulty, difficulty, 1e-4) << "sequence " << sequence << ": " << line;
    ASSERT_EQ(card.DueDay, due) << "sequence " << sequence << ": " << line;
  }
  // An empty or shortened table would otherwise pass unnoticed.
  EXPECT_GE(sequences, 200);
  EXPECT_GT(steps, 1000);
}

}  // namespace
