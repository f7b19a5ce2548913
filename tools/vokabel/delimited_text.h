#pragma once
// Fields with a separator and quotes in the common spreadsheet form: a field
// in double quotes may hold the separator, line breaks and doubled quotes
// standing for one. A line break inside a field becomes a blank, since a
// record holds one line. Empty lines are skipped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vokabel/word_list.h"

namespace vokabel {

struct DelimitedRow {
  long Line = 0;  // 1-based line where the row starts
  std::vector<std::string> Fields;
};

struct DelimitedText {
  std::vector<DelimitedRow> Rows;
  std::optional<ListError> Unclosed;  // a quote that no later quote closes
};

// With `hashComments`, a line that starts with "#" is a comment.
DelimitedText SplitDelimited(std::string_view text, char separator, bool hashComments);

// The field as it must be written so that SplitDelimited gives it back with
// either of the separators a reader may guess (";" and ","), and so that a
// line cannot start like a comment, a header or an XML document.
std::string DelimitedField(std::string_view field, char separator);

}  // namespace vokabel
