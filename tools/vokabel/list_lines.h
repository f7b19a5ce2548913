#pragma once
// Walking a list line by line the way every line-based format needs it: a
// leading UTF-8 BOM dropped, LF or CR LF as line end, a last line without one.
#include <string_view>

#include "tools/text_lines/text_lines.h"

namespace vokabel {

inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

inline std::string_view WithoutBom(std::string_view text) {
  if (text.starts_with(Utf8Bom)) text.remove_prefix(Utf8Bom.size());
  return text;
}

// Calls visit(line, lineNumber) for each line, without its line end.
template <typename Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
  text_lines::ForEachLine(WithoutBom(text), visit);
}

}  // namespace vokabel
