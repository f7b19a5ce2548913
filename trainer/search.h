#pragma once
// The search's matching: the upper-case rule and the one pass over the file.
#include <string>
#include <string_view>

#include "dos/files.h"
#include "tui/line_store.h"

namespace trainer {

// a to z and the code page 437 letters ä ö ü é ñ å ç to their capitals;
// every other byte, ß included, stays as it is.
std::string SearchUpper(std::string_view text);

// Appends the list line of every record from 1 to recordCount whose foreign
// word or translation contains searchKey (already upper case), one line per
// record, in record order. Returns the number of lines appended.
int AppendHits(const dos::RecordFile& file, int recordCount, std::string_view searchKey,
               tui::LineStore& lines);

}  // namespace trainer
