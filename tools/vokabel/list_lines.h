#pragma once
// Walking a list line by line the way every line-based format needs it: a
// leading UTF-8 BOM dropped, LF or CR LF as line end, a last line without one.
#include <cstddef>
#include <string_view>

namespace vokabel {

inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

inline std::string_view WithoutBom(std::string_view text) {
  if (text.starts_with(Utf8Bom)) text.remove_prefix(Utf8Bom.size());
  return text;
}

// Calls visit(line, lineNumber) for each line, without its line end.
template <typename Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
  text = WithoutBom(text);
  long lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    visit(line, lineNumber);
  }
}

}  // namespace vokabel
