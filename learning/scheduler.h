#pragma once
// The schedule of one memory (a pair in one direction): its FSRS state, the
// day of its last review and the day it is due again. Days are whole calendar
// days of the learner, counted from 1 January 1970.
#include <cstdint>

#include "learning/fsrs.h"

namespace learning {

constexpr int DefaultMaxInterval = 36500;
constexpr double DefaultRetention = 0.90;

struct CardState {
  Memory memory;
  std::int32_t LastDay = 0;
  std::int32_t DueDay = 0;
  std::uint16_t Reviews = 0;
  std::uint16_t Lapses = 0;

  bool IsNew() const { return Reviews == 0; }
};

struct ScheduleSettings {
  double Retention = DefaultRetention;
  int MaxInterval = DefaultMaxInterval;
  // Spreads intervals a little, so pairs learnt together do not stay together.
  bool Fuzz = true;
};

// A number in [0, 1) that depends only on the pair and the day of the review,
// so a schedule can be computed again and tests are repeatable.
double FuzzFactor(std::uint32_t record, int direction, std::int32_t day);

// The state after a review on `day` with `grade`; `fuzz` is a FuzzFactor.
CardState Review(const CardState& card, std::int32_t day, Grade grade, const ScheduleSettings& settings,
                 double fuzz);

// Recall of the memory on `day` (1 for a pair never asked is not meaningful: 0).
double RecallOn(const CardState& card, std::int32_t day);

}  // namespace learning
