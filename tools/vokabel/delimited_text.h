#pragma once
// Fields with a separator and quotes in the common spreadsheet form: a field
// in double quotes may hold the separator, line breaks and doubled quotes
// standing for one. A line break inside a field becomes a blank, since a
// record holds one line. Empty lines are skipped.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vokabel/word_list.h"

namespace vokabel {

struct DelimitedRow {
  long Line = 0;                    // 1-based line where the row starts
  std::vector<std::string> Fields;  // the first ones, as many as asked for
  std::size_t FieldCount = 0;       // all of them
  bool Blank = true;                // every field is empty or blanks
};

struct DelimitedText {
  std::vector<DelimitedRow> Rows;
  std::optional<ListError> Unclosed;  // a quote that no later quote closes
};

// With `hashComments`, a line that starts with "#" is a comment. Rows keep
// their first `keep` fields; rows of blank fields after the first row are
// left out, as spreadsheets leave them at the end. Both keep the memory a
// list of many empty fields takes close to its size.
DelimitedText SplitDelimited(std::string_view text, char separator, bool hashComments,
                             std::size_t keep = SIZE_MAX);

// The field as it must be written so that SplitDelimited gives it back with
// either of the separators a reader may guess (";" and ","), and so that a
// line cannot start like a comment, a header or an XML document.
std::string DelimitedField(std::string_view field, char separator);

}  // namespace vokabel
