/*
 * Turns the learning record into a summary for one direction and prints it as a German text table
 * with a bar chart, or as CSV. ComputeStanding does all the counting in one pass over the
 * checksums, and the totals are then summed from the finished blocks. StandingText and StandingCsv
 * only read the resulting Standing, so both show the same figures. Due counts refer to Today,
 * while the recall is predicted for RecallDay, which may be another day.
 */
#include "learning/standing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "learning/calendar.h"

namespace learning {
namespace {

constexpr int BlockPairs = 43;
constexpr int BarWidth = 50;
constexpr const char* Weekdays[] = {"Do", "Fr", "Sa", "So", "Mo", "Di", "Mi"};  // day 0 was a Thursday

// The two due counts do not overlap: a pair due on Today + 7 still counts as within 7 days, one
// due on Today + 8 in neither.
void Count(BlockStanding& block, const PairEntry* known, const Standing& standing) {
  ++block.Pairs;
  if (!known) {
    ++block.New;
    return;
  }
  ++block.Learnt;
  if (known->Card.DueDay <= standing.Today) {
    ++block.DueToday;
  } else if (known->Card.DueDay <= standing.Today + 7) {
    ++block.DueWithin7;
  }
  block.RecallSum += RecallOn(known->Card, standing.RecallDay);
}

// Block is left alone, so the total keeps its 0.
void Add(BlockStanding& total, const BlockStanding& block) {
  total.New += block.New;
  total.Learnt += block.Learnt;
  total.DueToday += block.DueToday;
  total.DueWithin7 += block.DueWithin7;
  total.RecallSum += block.RecallSum;
  total.Pairs += block.Pairs;
}

// New pairs weigh in as 0: 4 learnt pairs at 0.9 in a block of 10 give 3.6 / 10, so 36 %.
int RecallPercent(const BlockStanding& block) {
  return block.Pairs == 0 ? 0 : static_cast<int>(std::lround(100.0 * block.RecallSum / block.Pairs));
}

// The column widths match the header line written out in StandingText; change both together.
std::string Row(const char* label, const BlockStanding& b) {
  char line[96];
  std::snprintf(line, sizeof line, "%-6s %6d %8d %13d %18d %10d %%\n", label, b.New, b.Learnt, b.DueToday,
                b.DueWithin7, RecallPercent(b));
  return line;
}

std::string DayLabel(std::int32_t day) {
  const CivilDate d = DateOf(day);
  char label[16];
  // The second + 7 and % 7 keep the index in range for days before 1970: day -1 gives 6, "Mi".
  std::snprintf(label, sizeof label, "%s %02d.%02d.", Weekdays[((day % 7) + 7) % 7], d.Day, d.Month);
  return label;
}

}  // namespace

Standing ComputeStanding(const LearningRecord& record, const std::vector<std::uint32_t>& checksums,
                         int direction, std::int32_t today, std::int32_t recallDay) {
  Standing standing;
  standing.Direction = direction;
  standing.Today = today;
  standing.RecallDay = recallDay;
  for (std::size_t i = 0; i < checksums.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    // Pair 43 still belongs to block 1, pair 44 opens block 2. Pair 1 opens a block too, so back()
    // below has an element.
    if ((n - 1) % BlockPairs == 0) standing.Blocks.push_back(BlockStanding{(n - 1) / BlockPairs + 1});
    const PairEntry* known = KnownPair(record, n, direction, checksums[i]);
    Count(standing.Blocks.back(), known, standing);
    if (known) {
      // Overdue pairs are clamped to today; those due 14 or more days ahead are left out of the
      // forecast.
      const int offset = std::max(0, known->Card.DueDay - today);
      if (offset < ForecastDays) ++standing.DueOn[offset];
    }
  }
  for (const BlockStanding& block : standing.Blocks) Add(standing.Total, block);
  return standing;
}

// The lowest bit of a record key is the direction. No checksum is compared here.
bool HasDirection(const LearningRecord& record, int direction) {
  return std::any_of(record.Pairs.begin(), record.Pairs.end(),
                     [&](const auto& pair) { return static_cast<int>(pair.first % 2) == direction; });
}

std::string StandingText(const Standing& standing) {
  std::string text = "Lernstand am " + GermanDate(standing.Today) + ", Richtung " +
                     (standing.Direction == 0 ? "F/D" : "D/F") + "\n\n";
  text += "Block     neu  gelernt  heute fällig  in 7 Tagen fällig  Erinnerung\n";
  for (const BlockStanding& block : standing.Blocks) {
    text += Row(std::to_string(block.Block).c_str(), block);
  }
  text += Row("Summe", standing.Total);
  if (standing.RecallDay != standing.Today) {
    text += "(Erinnerung erwartet für den " + GermanDate(standing.RecallDay) + ")\n";
  }
  text += "\nFällig in den nächsten 14 Tagen:\n";
  // At least 1, so that a forecast without due pairs does not divide by zero. With 200 as the
  // highest count, a single pair gives (50 + 199) / 200 = 1 mark.
  const int most = std::max(1, *std::max_element(standing.DueOn.begin(), standing.DueOn.end()));
  for (int d = 0; d < ForecastDays; ++d) {
    char count[16];
    std::snprintf(count, sizeof count, " %5d", standing.DueOn[d]);
    // Rounded up, so that a single due pair still shows.
    const int width = (standing.DueOn[d] * BarWidth + most - 1) / most;
    text += DayLabel(standing.Today + d) + count + (width > 0 ? " " + std::string(width, '#') : "") + "\n";
  }
  return text;
}

// Two tables with headers of their own, parted by an empty line.
std::string StandingCsv(const Standing& standing) {
  std::string csv = "richtung,block,neu,gelernt,heute_faellig,in_7_tagen_faellig,erinnerung_prozent\n";
  const std::string direction = standing.Direction == 0 ? "F/D" : "D/F";
  auto row = [&](const std::string& label, const BlockStanding& b) {
    csv += direction + "," + label + "," + std::to_string(b.New) + "," + std::to_string(b.Learnt) + "," +
           std::to_string(b.DueToday) + "," + std::to_string(b.DueWithin7) + "," +
           std::to_string(RecallPercent(b)) + "\n";
  };
  for (const BlockStanding& block : standing.Blocks) row(std::to_string(block.Block), block);
  row("summe", standing.Total);
  csv += "\nrichtung,tag,faellig\n";
  for (int d = 0; d < ForecastDays; ++d) {
    csv += direction + "," + IsoDate(standing.Today + d) + "," + std::to_string(standing.DueOn[d]) + "\n";
  }
  return csv;
}

}  // namespace learning
