// A simulated learner against the trainer's ways of asking: the memory of
// each pair follows FSRS-6's model, with a hidden difficulty of its own, and
// the sessions are chosen by the same code the trainer runs. Run by hand:
//
//   build/bench/learner_simulation [seed [share known at first sight]]
//
// It prints the recall of the whole file and the number of reviews for the
// plain quiz of the current block, for review at retention 0.90 and 0.95,
// and for a test date against cramming. The learner's pairs have a hidden
// difficulty, normal around 5 (sd 2, within 1 to 10), which the scheduler
// does not know: its first rating decides the memory it starts from, and the
// true memory grows with the hidden difficulty, not the scheduler's guess.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "learning/fsrs.h"
#include "learning/learning_record.h"
#include "learning/review_session.h"

namespace {

using learning::Grade;

constexpr int BlockSize = 43;

// What the learner really knows of a pair; the trainer never sees it.
struct TrueMemory {
  bool Seen = false;
  learning::Memory memory;
  int LastDay = 0;
};

double FirstSightKnownShare = 0.6;
// An average pair is known at first sight with the share above; the harder, the less.
double FirstSightKnown(double difficulty) {
  return std::clamp(FirstSightKnownShare * (11.0 - difficulty) / 6.0, 0.0, 1.0);
}

class Learner {
 public:
  Learner(int pairs, unsigned seed) : random_(seed), memories_(pairs + 1), hidden_(pairs + 1) {
    std::normal_distribution<double> difficulty(5.0, 2.0);
    for (double& d : hidden_) d = std::clamp(difficulty(random_), 1.0, 10.0);
  }

  // One judgement of pair n on `day`: known or not, as the memory says.
  Grade ask(int n, int day) {
    ++reviews_;
    ++reviewsOn_[day];
    TrueMemory& m = memories_[n];
    if (!m.Seen) {
      // First sight: an easy pair may be known already, a hard one hardly.
      const Grade grade = chance() < FirstSightKnown(hidden_[n]) ? Grade::Good : Grade::Again;
      m = {true, {learning::FirstMemory(grade).Stability, hidden_[n]}, day};
      return grade;
    }
    const double recall = learning::Retrievability(day - m.LastDay, m.memory.Stability);
    const Grade grade = chance() < recall ? Grade::Good : Grade::Again;
    m.memory = learning::NextMemory(m.memory, day - m.LastDay, grade);
    m.LastDay = day;
    return grade;
  }

  // Mean recall over pairs first..last on `day` (a pair never seen: 0).
  double recall(int first, int last, int day) const {
    double sum = 0;
    for (int n = first; n <= last; ++n) {
      const TrueMemory& m = memories_[n];
      if (m.Seen) sum += learning::Retrievability(day - m.LastDay, m.memory.Stability);
    }
    return sum / (last - first + 1);
  }

  long reviews() const { return reviews_; }
  int busiest(int fromDay, int toDay) const {
    int most = 0;
    for (int d = fromDay; d <= toDay; ++d) most = std::max(most, reviewsOn_[d]);
    return most;
  }

 private:
  double chance() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }

  std::mt19937_64 random_;
  std::vector<TrueMemory> memories_;
  std::vector<double> hidden_;
  long reviews_ = 0;
  int reviewsOn_[400] = {};
};

// As today: each day the pairs taken so far of the current block (the one
// the day's new pairs are in), once each.
void PlainQuizDay(Learner& learner, int pairs, int newPerDay, int day, int& introduced) {
  const int blocks = (pairs + BlockSize - 1) / BlockSize;
  int first = 0;
  int last = 0;
  if (introduced < pairs) {
    introduced = std::min(pairs, introduced + newPerDay);
    const int block = (introduced - 1) / BlockSize;
    first = block * BlockSize + 1;
    last = introduced;
  } else {
    // Every pair taken: the last block stays the current one.
    first = (blocks - 1) * BlockSize + 1;
    last = pairs;
  }
  for (int n = first; n <= last; ++n) learner.ask(n, day);
}

struct Review {
  learning::LearningRecord record;
  learning::ScheduleSettings settings;
  int pairs = 0;
  int newPerDay = 10;
  std::optional<int> testDay;

  void day(Learner& learner, int today) {
    learning::SessionRequest request;
    request.FirstRecord = 1;
    request.LastRecord = pairs;
    request.Today = today;
    request.NewPerDay = newPerDay;
    request.ChecksumOf = [](int n) { return static_cast<std::uint32_t>(n); };
    request.TestDay = testDay;
    for (const std::int16_t n : learning::PlanSession(record, request).Records) {
      const Grade grade = learner.ask(n, today);
      learning::EnterReview(record, n, 0, static_cast<std::uint32_t>(n), today, grade, settings);
    }
  }
};

void LongRun(unsigned seed) {
  constexpr int Pairs = 1069;
  constexpr int Days = 180;
  Learner plain(Pairs, seed);
  int introduced = 0;
  for (int day = 1; day <= Days; ++day) PlainQuizDay(plain, Pairs, 10, day, introduced);

  double recall[2];
  long reviews[2];
  const double retentions[2] = {0.90, 0.95};
  for (int i = 0; i < 2; ++i) {
    Learner learner(Pairs, seed);
    Review review;
    review.pairs = Pairs;
    review.settings.Retention = retentions[i];
    for (int day = 1; day <= Days; ++day) review.day(learner, day);
    recall[i] = learner.recall(1, Pairs, Days);
    reviews[i] = learner.reviews();
  }
  std::printf("1069 pairs, 10 new a day, day 180 (seed %u)\n", seed);
  std::printf("%-34s %14s %10s\n", "", "recall (file)", "reviews");
  std::printf("%-34s %14.3f %10ld\n", "(a) quiz of the current block", plain.recall(1, Pairs, Days),
              plain.reviews());
  std::printf("%-34s %14.3f %10ld\n", "(b) --wiederholen, 0.90", recall[0], reviews[0]);
  std::printf("%-34s %14.3f %10ld\n", "(c) --wiederholen --behalten 0.95", recall[1], reviews[1]);
}

void TestRun(unsigned seed) {
  constexpr int Pairs = 129;
  constexpr int TestDay = 28;
  constexpr int Later = TestDay + 30;

  // Review with the test date, the plain schedule after it (and, apart,
  // nothing after it).
  Learner learner(Pairs, seed);
  Review review;
  review.pairs = Pairs;
  review.testDay = TestDay;
  for (int day = 1; day <= TestDay; ++day) review.day(learner, day);
  const double onTest = learner.recall(1, Pairs, TestDay);

  const int busiest = learner.busiest(1, TestDay);
  const long reviewsToTest = learner.reviews();
  const double laterIdle = learner.recall(1, Pairs, Later);
  review.testDay.reset();
  for (int day = TestDay + 1; day <= Later; ++day) review.day(learner, day);
  const double laterReviewed = learner.recall(1, Pairs, Later);

  // The same without the test date, for comparison.
  Learner plainReview(Pairs, seed);
  Review without;
  without.pairs = Pairs;
  for (int day = 1; day <= TestDay; ++day) without.day(plainReview, day);

  // Cramming: the current block a day while new pairs come, nothing else,
  // then the whole range on each of the last three days.
  Learner crammer(Pairs, seed);
  int introduced = 0;
  for (int day = 1; day <= TestDay; ++day) {
    if (day > TestDay - 3) {
      for (int n = 1; n <= Pairs; ++n) crammer.ask(n, day);
    } else if (introduced < Pairs) {
      PlainQuizDay(crammer, Pairs, 10, day, introduced);
    }
  }
  std::printf("\n129 pairs, 10 new a day, test on day 28 (seed %u)\n", seed);
  std::printf("%-30s %9s %9s %9s %12s\n", "", "on day 28", "busiest", "reviews", "day 58");
  std::printf("%-30s %9.3f %9d %9ld %12.3f\n", "--wiederholen --pruefung", onTest, busiest, reviewsToTest,
              laterIdle);
  std::printf("%-30s %9s %9s %9s %12.3f\n", "  ... and plain review after", "", "", "", laterReviewed);
  std::printf("%-30s %9.3f %9d %9ld\n", "--wiederholen, no test date", plainReview.recall(1, Pairs, TestDay),
              plainReview.busiest(1, TestDay), plainReview.reviews());
  std::printf("%-30s %9.3f %9d %9ld %12.3f\n", "cramming the last three days",
              crammer.recall(1, Pairs, TestDay), crammer.busiest(1, TestDay), crammer.reviews(),
              crammer.recall(1, Pairs, Later));
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned seed = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 1;
  if (argc > 2) FirstSightKnownShare = std::strtod(argv[2], nullptr);
  LongRun(seed);
  TestRun(seed);
  return 0;
}
