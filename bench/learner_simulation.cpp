// A simulated learner against the trainer's ways of asking: the memory of
// each pair follows FSRS-6's model, with a hidden difficulty of its own, and
// the sessions are chosen by the same code the trainer runs. Run by hand:
//
//   build/bench/learner_simulation [seed [share of the file known at first sight]]
//
// It prints the recall of the whole file and the number of reviews for the
// plain quiz of the current block, for review at retention 0.90 and 0.95,
// how that comparison moves with the share of pairs known at first sight
// (0.76 by default, see below), and a test date against cramming. The
// learner's pairs have a hidden difficulty, normal around 5 (sd 2, within 1
// to 10), which the scheduler does not know: its first rating decides the
// memory it starts from, and the true memory grows with the hidden
// difficulty, not the scheduler's guess.
//
// The plain quiz asks a range of whole blocks of 43, every pair once; so the
// learner who takes 10 new pairs a day quizzes the whole block that holds the
// day's new pairs, a block for about four days. Once every pair has been
// taken, two learners are plausible and both are shown: one keeps quizzing
// the last block, the other starts again at block 1 at the same pace.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

#include "learning/fsrs.h"
#include "learning/learning_record.h"
#include "learning/review_session.h"

namespace {

using learning::Grade;

constexpr int BlockSize = 43;
constexpr int NewPerDay = 10;

// Share of the file's new pairs a learner knows when first asked. FSRS's own
// simulators draw the first rating of a new card from default probabilities
// of Again 0.24, Hard 0.094, Good 0.495, Easy 0.171 (fsrs-rs, simulation.rs,
// SimulatorConfig::default; the optimizer's simulator has the same figures).
// The quiz has only "gewusst" and "nicht gewusst", and Hard is a pass in
// FSRS, so Hard, Good and Easy fold into known: 1 - 0.24.
constexpr double DefaultFirstSightShare = 0.76;

// What the learner really knows of a pair; the trainer never sees it.
struct TrueMemory {
  bool Seen = false;
  learning::Memory memory;
  int LastDay = 0;
};

struct Outcome {
  double Recall = 0;  // of the whole file on the last day
  long Reviews = 0;
};

class Learner {
 public:
  Learner(int pairs, unsigned seed, double firstSightShare)
      : random_(seed), memories_(pairs + 1), hidden_(pairs + 1) {
    std::normal_distribution<double> difficulty(5.0, 2.0);
    for (double& d : hidden_) d = std::clamp(difficulty(random_), 1.0, 10.0);
    scaleFirstSight(firstSightShare);
  }

  // The harder the pair, the less likely it is known at first sight.
  double firstSightKnown(int n) const {
    return std::clamp(firstSightScale_ * (11.0 - hidden_[n]) / 6.0, 0.0, 1.0);
  }

  // The share of the file known at first sight.
  double firstSightKnownOverFile() const {
    double sum = 0;
    for (std::size_t n = 1; n < hidden_.size(); ++n) sum += firstSightKnown(static_cast<int>(n));
    return sum / static_cast<double>(hidden_.size() - 1);
  }

  // What a pair of average difficulty (5) is known with at first sight.
  double firstSightScale() const { return firstSightScale_; }

  // One judgement of pair n on `day`: known or not, as the memory says.
  Grade ask(int n, int day) {
    ++reviews_;
    ++reviewsOn_.at(day);
    TrueMemory& m = memories_[n];
    if (!m.Seen) {
      const Grade grade = chance() < firstSightKnown(n) ? Grade::Good : Grade::Again;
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

  Outcome outcome(int pairs, int day) const { return {recall(1, pairs, day), reviews_}; }
  long reviews() const { return reviews_; }
  int busiest(int fromDay, int toDay) const {
    int most = 0;
    for (int d = fromDay; d <= toDay; ++d) most = std::max(most, reviewsOn_.at(d));
    return most;
  }

 private:
  double chance() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }

  // The share is one over the file, as the simulators draw it for every new
  // card alike; the easy pairs that are known for certain would pull it
  // below the scale, so the scale is found that gives the share.
  void scaleFirstSight(double share) {
    double low = 0.0;
    double high = 10.0;
    for (int step = 0; step < 60; ++step) {
      firstSightScale_ = (low + high) / 2;
      (firstSightKnownOverFile() < share ? low : high) = firstSightScale_;
    }
  }

  std::mt19937_64 random_;
  double firstSightScale_ = 1.0;
  std::vector<TrueMemory> memories_;
  std::vector<double> hidden_;
  long reviews_ = 0;
  std::array<int, 400> reviewsOn_ = {};
};

// What the plain learner quizzes once every pair has been taken.
enum class AfterLastBlock { Stays, FromBlockOne };

// The plain quiz of one day: the whole block that holds the day's first new
// pair, every pair of it once. Returns false when nothing new is left today
// and the learner stops (`after` empty).
bool BlockQuizDay(Learner& learner, int pairs, int day, std::optional<AfterLastBlock> after) {
  const int blocks = (pairs + BlockSize - 1) / BlockSize;
  const int firstNew = (day - 1) * NewPerDay;  // counted from 0
  int block = firstNew / BlockSize;
  if (firstNew >= pairs) {
    if (!after) return false;
    block = *after == AfterLastBlock::Stays ? blocks - 1 : (firstNew % pairs) / BlockSize;
  }
  const int first = block * BlockSize + 1;
  const int last = std::min(pairs, first + BlockSize - 1);
  for (int n = first; n <= last; ++n) learner.ask(n, day);
  return true;
}

struct Review {
  learning::LearningRecord record;
  learning::ScheduleSettings settings;
  int pairs = 0;
  std::optional<int> testDay;

  void day(Learner& learner, int today) {
    learning::SessionRequest request;
    request.FirstRecord = 1;
    request.LastRecord = pairs;
    request.Today = today;
    request.NewPerDay = NewPerDay;
    request.ChecksumOf = [](int n) { return static_cast<std::uint32_t>(n); };
    request.TestDay = testDay;
    for (const std::int16_t n : learning::PlanSession(record, request).Records) {
      const Grade grade = learner.ask(n, today);
      learning::EnterReview(record, n, 0, static_cast<std::uint32_t>(n), today, grade, settings);
    }
  }
};

constexpr int LongPairs = 1069;
constexpr int LongDays = 180;

Outcome PlainRun(unsigned seed, double share, AfterLastBlock after) {
  Learner learner(LongPairs, seed, share);
  for (int day = 1; day <= LongDays; ++day) BlockQuizDay(learner, LongPairs, day, after);
  return learner.outcome(LongPairs, LongDays);
}

Outcome ReviewRun(unsigned seed, double share, double retention) {
  Learner learner(LongPairs, seed, share);
  Review review;
  review.pairs = LongPairs;
  review.settings.Retention = retention;
  for (int day = 1; day <= LongDays; ++day) review.day(learner, day);
  return learner.outcome(LongPairs, LongDays);
}

// The bar: review recalls at least 0.93 of the file with no more
// reviews than the plain quiz.
const char* Verdict(const Outcome& review, const Outcome& plain) {
  return review.Recall >= 0.93 && review.Reviews <= plain.Reviews ? "met" : "NOT met";
}

double Ratio(const Outcome& review, const Outcome& plain) {
  return static_cast<double>(review.Reviews) / static_cast<double>(plain.Reviews);
}

void LongRun(unsigned seed, double share) {
  const Outcome stays = PlainRun(seed, share, AfterLastBlock::Stays);
  const Outcome again = PlainRun(seed, share, AfterLastBlock::FromBlockOne);
  const Outcome review = ReviewRun(seed, share, 0.90);
  const Outcome keen = ReviewRun(seed, share, 0.95);
  std::printf("%d pairs, %d new a day, day %d (seed %u)\n", LongPairs, NewPerDay, LongDays, seed);
  const Learner probe(LongPairs, seed, share);
  std::printf("known at first sight: %.3f of the file (%.3f of a pair of average difficulty)\n",
              probe.firstSightKnownOverFile(), probe.firstSightScale());
  std::printf("%-46s %8s %9s\n", "", "recall", "reviews");
  std::printf("(a) quiz of the current block (whole blocks); once all are taken:\n");
  std::printf("%-46s %8.3f %9ld\n", "    a1  the last block stays the current one", stays.Recall,
              stays.Reviews);
  std::printf("%-46s %8.3f %9ld\n", "    a2  again from block 1, 10 pairs a day", again.Recall,
              again.Reviews);
  std::printf("%-46s %8.3f %9ld\n", "(b) --wiederholen, 0.90", review.Recall, review.Reviews);
  std::printf("%-46s %8.3f %9ld\n", "(c) --wiederholen --behalten 0.95", keen.Recall, keen.Reviews);
  std::printf("(b) recall >= 0.93 with no more reviews than (a):\n");
  std::printf("    against a1: %-7s (b/a1 reviews %.3f)   against a2: %-7s (b/a2 reviews %.3f)\n",
              Verdict(review, stays), Ratio(review, stays), Verdict(review, again), Ratio(review, again));
}

// How the comparison of (a) and (b) moves with the share known at first
// sight, the one figure of the learner not taken from FSRS's model.
void ShareRun(unsigned seed) {
  constexpr std::array<double, 3> Shares = {0.60, DefaultFirstSightShare, 0.90};
  std::array<std::array<Outcome, 3>, 3> rows{};  // a1, a2, b; by share
  for (std::size_t i = 0; i < Shares.size(); ++i) {
    rows[0][i] = PlainRun(seed, Shares[i], AfterLastBlock::Stays);
    rows[1][i] = PlainRun(seed, Shares[i], AfterLastBlock::FromBlockOne);
    rows[2][i] = ReviewRun(seed, Shares[i], 0.90);
  }
  std::printf("\nknown at first sight %16.2f %16.2f %16.2f\n", Shares[0], Shares[1], Shares[2]);
  std::printf("%-20s", "");
  for (std::size_t i = 0; i < Shares.size(); ++i) std::printf(" %7s %8s", "recall", "reviews");
  std::printf("\n");
  const std::array<const char*, 3> names = {"(a1) last block", "(a2) from block 1", "(b) 0.90"};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::printf("%-20s", names[r]);
    for (const Outcome& o : rows[r]) std::printf(" %7.3f %8ld", o.Recall, o.Reviews);
    std::printf("\n");
  }
  for (std::size_t r = 0; r < 2; ++r) {
    std::printf("%-20s", r == 0 ? "b/a1 reviews" : "b/a2 reviews");
    for (std::size_t i = 0; i < Shares.size(); ++i) {
      std::printf(" %7.3f %8s", Ratio(rows[2][i], rows[r][i]), Verdict(rows[2][i], rows[r][i]));
    }
    std::printf("\n");
  }
}

struct TestFigures {
  double OnTest = 0;
  int Busiest = 0;
  long Reviews = 0;
  double Later = 0;
};

void TestRun(unsigned seed, double share) {
  constexpr int Pairs = 129;
  constexpr int TestDay = 28;
  constexpr int Later = TestDay + 30;

  // Review with the test date, the plain schedule after it (and, apart,
  // nothing after it).
  Learner learner(Pairs, seed, share);
  Review review;
  review.pairs = Pairs;
  review.testDay = TestDay;
  for (int day = 1; day <= TestDay; ++day) review.day(learner, day);
  const TestFigures test{learner.recall(1, Pairs, TestDay), learner.busiest(1, TestDay), learner.reviews(),
                         learner.recall(1, Pairs, Later)};
  review.testDay.reset();
  for (int day = TestDay + 1; day <= Later; ++day) review.day(learner, day);
  const double laterReviewed = learner.recall(1, Pairs, Later);

  // The same without the test date, for comparison.
  Learner plainReview(Pairs, seed, share);
  Review without;
  without.pairs = Pairs;
  for (int day = 1; day <= TestDay; ++day) without.day(plainReview, day);

  // Cramming: the current block a day while new pairs come, nothing else,
  // then the whole range on each of the last three days.
  Learner crammer(Pairs, seed, share);
  for (int day = 1; day <= TestDay; ++day) {
    if (day > TestDay - 3) {
      for (int n = 1; n <= Pairs; ++n) crammer.ask(n, day);
    } else {
      BlockQuizDay(crammer, Pairs, day, std::nullopt);
    }
  }
  std::printf("\n129 pairs, 10 new a day, test on day 28 (seed %u)\n", seed);
  std::printf("%-30s %9s %9s %9s %12s\n", "", "on day 28", "busiest", "reviews", "day 58");
  std::printf("%-30s %9.3f %9d %9ld %12.3f\n", "--wiederholen --pruefung", test.OnTest, test.Busiest,
              test.Reviews, test.Later);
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
  const double share = argc > 2 ? std::strtod(argv[2], nullptr) : DefaultFirstSightShare;
  LongRun(seed, share);
  ShareRun(seed);
  TestRun(seed, share);
  return 0;
}
