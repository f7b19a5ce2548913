#pragma once
// Date, time of day and the BIOS clock tick (18.2 per second) for pauses.
#include <cstdint>
#include <vector>

namespace pc {

constexpr double TicksPerSecond = 18.2;

struct DateTime {
  int year = 1995, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() = 0;
  // Seconds since midnight, with fractions (where the random numbers start from).
  virtual double secondsSinceMidnight() = 0;
  // Waits the given number of clock ticks.
  virtual void pause(double ticks) = 0;
};

class SystemClock : public Clock {
 public:
  DateTime now() override;
  double secondsSinceMidnight() override;
  void pause(double ticks) override;
};

// Test clock: a fixed time that moves only when a test sets it; pauses return
// at once and are recorded.
class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime t = {}) : time(t) {}
  DateTime now() override { return time; }
  double secondsSinceMidnight() override {
    return time.hour * 3600.0 + time.minute * 60.0 + time.second + time.hundredths / 100.0;
  }
  void pause(double ticks) override { pauses.push_back(ticks); }

  DateTime time;
  std::vector<double> pauses;
};

}  // namespace pc
