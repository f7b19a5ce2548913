#pragma once
// Comma-separated values as spreadsheets write them: "," or ";" between the
// fields (guessed from the first data line unless given), quoted fields as in
// delimited_text.h, an optional header line. Columns past the pair are
// ignored, since spreadsheets often add empty ones.
#include "tools/vokabel/delimited_text.h"
#include "tools/vokabel/record_list.h"

namespace vokabel {

// The separator the first data line suggests: the more frequent of ";" and
// "," outside quotes; 0 when it has neither.
char GuessCsvSeparator(std::string_view text);

RecordList ReadCsv(std::string_view text, const FormatOptions& options);
// UTF-8 with a BOM and CR LF line ends, ";" unless another separator is given,
// so that a German spreadsheet opens it as it is.
std::string WriteCsv(const std::vector<TextPair>& pairs, const FormatOptions& options);
// A first data line with ";" or "," outside quotes, or one that starts quoted.
std::optional<std::string> RecogniseCsv(std::string_view text, const ListShape& shape);

// Picks the pair out of delimited rows: the columns asked for, or else the
// given default columns (1-based), and each pair's lesson from
// `lessonColumn` when it is not 0. Rows of nothing but empty fields, as
// spreadsheets leave at the end, are skipped. Shared with the Anki reader.
void TakePairs(const std::vector<DelimitedRow>& rows, int foreignColumn, int translationColumn,
               RecordList& result, int lessonColumn = 0);

}  // namespace vokabel
