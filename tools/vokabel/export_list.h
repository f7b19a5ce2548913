#pragma once
// Writing a vocabulary file back out as a word list that the import reads.
#include <string>
#include <string_view>
#include <vector>

#include "tools/vokabel/record_list.h"

namespace vokabel {

// Every record as a pair of UTF-8 texts, each without its trailing blanks and
// every byte as its screen glyph, so a stray tab or line end inside a field
// cannot break a list. A short last record is read the way the trainer reads
// it: the missing bytes count as NUL. Each pair's lesson is its block,
// "Block 1" for the first 43.
std::vector<TextPair> StoredPairs(std::string_view fileBytes);

// The tool's own list of the file (format_tsv.h).
std::string FormatWordList(std::string_view fileBytes);

}  // namespace vokabel
