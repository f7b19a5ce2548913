// The help window's way back, kept across calls of the help.
#include "tui/help_history.h"

#include <algorithm>

#include "tui/help_format.h"

namespace tui {

// Only case is folded, so two different paths to one file stay different keys.
std::string HelpFileKey(std::string_view helpFile) {
  std::string key(helpFile);
  for (char& c : key) c = help::UpperCaseByte(c);
  return key;
}

void HelpHistory::Remember(std::string_view fileKey, const HelpPlace& place) {
  // The limit counts places of all files together, so visits in one file can push out another's.
  visits_.push_back({std::string(fileKey), place});
  while (visits_.size() > Length) visits_.pop_front();
}

std::optional<HelpPlace> HelpHistory::Take(std::string_view fileKey, std::optional<std::int64_t> skipPage) {
  for (;;) {
    const auto newest =
        std::find_if(visits_.rbegin(), visits_.rend(), [&](const Visit& v) { return v.file == fileKey; });
    if (newest == visits_.rend()) return std::nullopt;
    const HelpPlace place = newest->place;
    // A reverse iterator's base lies one element further on, so the step by next makes it point at
    // the found visit itself.
    visits_.erase(std::next(newest).base());
    // The skipped visit is already erased, so each round shortens the history and the loop ends.
    if (skipPage && place.page == *skipPage) continue;
    return place;
  }
}

bool HelpHistory::Has(std::string_view fileKey) const {
  return std::any_of(visits_.begin(), visits_.end(), [&](const Visit& v) { return v.file == fileKey; });
}

}  // namespace tui
