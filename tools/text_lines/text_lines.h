#pragma once
// The one way the tools split a text into lines: LF or CR LF as line end, a
// last line without one; an empty text has no lines.
#include <cstddef>
#include <string_view>

namespace text_lines {

// Calls visit(line, lineNumber) for each line, without its line end, from 1
// on; returns how many lines there were.
template <typename Visit>
long ForEachLine(std::string_view text, Visit&& visit) {
  long lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    visit(line, lineNumber);
  }
  return lineNumber;
}

}  // namespace text_lines
