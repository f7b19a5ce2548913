#pragma once
// Calendar days as whole numbers (days since 1 January 1970), so that the
// schedule counts days and not hours, and the German form of a day.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace learning {

std::int32_t DayNumber(int year, int month, int day);
struct CivilDate {
  int Year = 1970, Month = 1, Day = 1;
};
CivilDate DateOf(std::int32_t dayNumber);
// "03.01.2027"
std::string GermanDate(std::int32_t dayNumber);
// "2027-01-03"
std::string IsoDate(std::int32_t dayNumber);
// YYYY-MM-DD, a real day of the calendar; nothing otherwise.
std::optional<std::int32_t> ParseIsoDate(std::string_view text);

}  // namespace learning
