/*
 * Supplies local wall-clock time and pauses measured in clock ticks.
 */
#include <chrono>
#include <ctime>
#include <thread>

#include "clock.h"

namespace pc {

DateTime SystemClock::now() {
  const auto t = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Taken from the same t as the seconds, so both describe one instant; 1234 ms leaves 234, stored
  // as 23 hundredths.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000;
  return DateTime{local.tm_year + 1900, local.tm_mon + 1,         local.tm_mday, local.tm_hour, local.tm_min,
                  local.tm_sec,         static_cast<int>(ms / 10)};
}

// Counts from local midnight: 01:00:00.50 gives 3600.5.
double SystemClock::secondsSinceMidnight() {
  const DateTime t = now();
  return t.hour * 3600.0 + t.minute * 60.0 + t.second + t.hundredths / 100.0;
}

void SystemClock::pause(double ticks) {
  if (ticks <= 0) return;
  std::this_thread::sleep_for(std::chrono::duration<double>(ticks / TicksPerSecond));
}

}  // namespace pc
