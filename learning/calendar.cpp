// Days from and to the civil calendar by the well-known era arithmetic, which
// needs no time zone and no table.
#include "learning/calendar.h"

#include <cstdio>

namespace learning {

std::int32_t DayNumber(int year, int month, int day) {
  // Years run from March here, so January and February belong to the year before and a leap day
  // falls at the very end of a year.
  year -= month <= 2 ? 1 : 0;
  // Division truncates towards zero, so a negative year is shifted first to round down: -1 gives
  // era -1 and yearOfEra 399, not era 0 and -1.
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yearOfEra = year - era * 400;
  // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: April, m = 1,
  // gives 155 / 5 = 31.
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CivilDate DateOf(std::int32_t dayNumber) {
  const int z = dayNumber + 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int dayOfEra = z - era * 146097;
  // Takes out the leap days so that 365 divides evenly. The last day of an era, 146096, becomes
  // 146096 - 100 + 4 - 1 = 145999 and gives year 399, not 400.
  const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int mp = (5 * dayOfYear + 2) / 153;
  CivilDate date;
  date.Day = dayOfYear - (153 * mp + 2) / 5 + 1;
  date.Month = mp < 10 ? mp + 3 : mp - 9;
  date.Year = yearOfEra + era * 400 + (date.Month <= 2 ? 1 : 0);
  return date;
}

std::string GermanDate(std::int32_t dayNumber) {
  const CivilDate d = DateOf(dayNumber);
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.Day, d.Month, d.Year);
  return text;
}

std::string IsoDate(std::int32_t dayNumber) {
  const CivilDate d = DateOf(dayNumber);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
  return text;
}

std::optional<std::int32_t> ParseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int parts[3] = {0, 0, 0};
  const int starts[3] = {0, 5, 8};
  const int lengths[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p) {
    for (int i = 0; i < lengths[p]; ++i) {
      const char c = text[starts[p] + i];
      if (c < '0' || c > '9') return std::nullopt;
      parts[p] = parts[p] * 10 + (c - '0');
    }
  }
  const std::int32_t day = DayNumber(parts[0], parts[1], parts[2]);
  // An impossible date still gets a number, but of another day: 2027-02-30 comes back as 2 March
  // and is refused.
  const CivilDate back = DateOf(day);
  if (back.Year != parts[0] || back.Month != parts[1] || back.Day != parts[2]) return std::nullopt;
  return day;
}

}  // namespace learning
