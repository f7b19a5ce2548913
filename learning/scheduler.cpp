// FSRS-6 turned into whole-day intervals, in the long-term mode: no learning
// steps within a day, every review moves the due day by at least one day.
#include "learning/scheduler.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace learning {
namespace {

// Rounds half up, as the reference does for intervals.
int RoundDays(double days) { return static_cast<int>(std::floor(days + 0.5)); }

// The standard fuzz: the longer the interval, the wider the range around it.
int FuzzInterval(int interval, int elapsedDays, const ScheduleSettings& settings, double fuzz) {
  if (!settings.Fuzz || interval < 3) return interval;
  struct Range {
    double Start, End, Factor;
  };
  constexpr std::array<Range, 3> Ranges = {{{2.5, 7.0, 0.15}, {7.0, 20.0, 0.1}, {20.0, 1e9, 0.05}}};
  double delta = 1.0;
  for (const Range& range : Ranges) {
    delta += range.Factor * std::max(std::min(static_cast<double>(interval), range.End) - range.Start, 0.0);
  }
  const int capped = std::min(interval, settings.MaxInterval);
  int low = std::max(2, RoundDays(capped - delta));
  const int high = std::min(RoundDays(capped + delta), settings.MaxInterval);
  if (capped > elapsedDays) low = std::max(low, elapsedDays + 1);
  low = std::min(low, high);
  return static_cast<int>(std::floor(fuzz * (high - low + 1) + low));
}

int IntervalDays(double stability, int elapsedDays, const ScheduleSettings& settings, double fuzz) {
  const int days =
      std::min(std::max(1, RoundDays(IntervalFor(stability, settings.Retention))), settings.MaxInterval);
  return FuzzInterval(days, elapsedDays, settings, fuzz);
}

Memory After(const CardState& card, int elapsedDays, Grade grade) {
  return card.IsNew() ? FirstMemory(grade) : NextMemory(card.memory, elapsedDays, grade);
}

}  // namespace

double FuzzFactor(std::uint32_t record, int direction, std::int32_t day) {
  // splitmix64 over the three numbers: well spread, and the same everywhere.
  std::uint64_t x = (static_cast<std::uint64_t>(record) << 33) ^
                    (static_cast<std::uint64_t>(direction & 1) << 32) ^ static_cast<std::uint32_t>(day);
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  x ^= x >> 31;
  return static_cast<double>(x >> 11) / 9007199254740992.0;
}

CardState Review(const CardState& card, std::int32_t day, Grade grade, const ScheduleSettings& settings,
                 double fuzz) {
  const int elapsed = card.IsNew() ? 0 : std::max(0, day - card.LastDay);
  // The four grades' intervals are kept in order (Again < Hard < Good < Easy),
  // so the Good interval depends on the Hard one; only the chosen grade's
  // memory is kept.
  std::array<int, 4> days{};
  for (int g = 1; g <= 4; ++g) {
    days[g - 1] =
        IntervalDays(After(card, elapsed, static_cast<Grade>(g)).Stability, elapsed, settings, fuzz);
  }
  days[0] = std::min(days[0], days[1]);
  days[1] = std::max(days[1], days[0] + 1);
  days[2] = std::max(days[2], days[1] + 1);
  days[3] = std::max(days[3], days[2] + 1);

  CardState next = card;
  next.memory = After(card, elapsed, grade);
  next.LastDay = day;
  next.DueDay = day + days[static_cast<int>(grade) - 1];
  if (grade == Grade::Again && !card.IsNew()) ++next.Lapses;
  if (next.Reviews < 0xFFFF) ++next.Reviews;
  return next;
}

double RecallOn(const CardState& card, std::int32_t day) {
  if (card.IsNew()) return 0.0;
  return Retrievability(std::max(0, day - card.LastDay), card.memory.Stability);
}

}  // namespace learning
