#pragma once
// The tool's own list: one pair per line, foreign word, tab, translation.
// A BOM and CR line ends are allowed. Lines starting with "#" and empty lines
// are skipped; a line starting with one or more "\" and then "#" loses its
// first "\", which is how a foreign word beginning with "#" is written.
#include "tools/vokabel/record_list.h"

namespace vokabel {

RecordList ReadTsv(std::string_view text, const FormatOptions& options);
// Line ends are LF; a foreign word that would read as a comment gets one "\" more.
// When a field would look like a card program's markup, the list starts with
// LiteralMarker, so that the import keeps such text as it stands.
std::string WriteTsv(const std::vector<TextPair>& pairs, const FormatOptions& options);

// The comment line that says a tab list's text is literal, not markup.
inline constexpr std::string_view LiteralMarker = "# vokabel: Text wörtlich, ohne Auszeichnungen";
// A list with a tab in any data line.
std::optional<std::string> RecogniseTsv(std::string_view text, const ListShape& shape);

}  // namespace vokabel
