#pragma once
// The pages the help window showed last, for Alt+F1 and the topic "..". The
// toolkit's state holds one history for all help files, so it lasts from one
// call of the help to the next and starts empty with the toolkit.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace tui {

// Where the reader stood on a page: what Alt+F1 brings back.
struct HelpPlace {
  std::int64_t page = 0;
  int top = 0;     // first line shown
  int cursor = 0;  // the cursor line
  int link = -1;   // the chosen link, -1 for none
  friend bool operator==(const HelpPlace&, const HelpPlace&) = default;
};

// The same file may be named in different case; DOS does not tell them apart.
std::string HelpFileKey(std::string_view helpFile);

class HelpHistory {
 public:
  // At most this many places are kept; the oldest goes first.
  static constexpr std::size_t Length = 10;

  void Remember(std::string_view fileKey, const HelpPlace& place);
  // The newest place in that file, taken out of the history. Places on
  // skipPage are dropped on the way.
  std::optional<HelpPlace> Take(std::string_view fileKey, std::optional<std::int64_t> skipPage);
  bool Has(std::string_view fileKey) const;
  void Clear() { visits_.clear(); }

 private:
  struct Visit {
    std::string file;
    HelpPlace place;
  };
  std::deque<Visit> visits_;
};

}  // namespace tui
