#pragma once
// The card program's plain-text notes: "#key:value" header lines at the top
// (separator, html, columns and the columns of note type, deck, tags and
// guid), then delimited rows quoted as in a spreadsheet; other lines starting
// with "#" are comments. The pair is the first two columns that are not one of
// those meta columns, unless the options name them. HTML fields become plain
// text.
#include "tools/vokabel/record_list.h"

namespace vokabel {

// Whether the first line is a header line of this format.
bool StartsWithAnkiHeader(std::string_view text);

RecordList ReadAnki(std::string_view text, const FormatOptions& options);
// Tab-separated, "#html:false" so that no field is taken for markup.
std::string WriteAnki(const std::vector<TextPair>& pairs, const FormatOptions& options);
// A list that starts with a header line of this format, or whose every data
// line has more than two tab-separated columns.
std::optional<std::string> RecogniseAnki(std::string_view text, const ListShape& shape);

}  // namespace vokabel
