#include "tools/vokabel/format_csv.h"

#include <algorithm>

#include "tools/vokabel/delimited_text.h"
#include "tools/vokabel/list_lines.h"

namespace vokabel {

namespace {

constexpr char DefaultCsvSeparator = ';';

std::string Quoted(char c) { return c == '\t' ? std::string("Tabulator") : "„" + std::string(1, c) + "“"; }

}  // namespace

std::optional<std::string> RecogniseCsv(std::string_view, const ListShape& shape) {
  const char separator = GuessCsvSeparator(shape.FirstData);
  if (separator) return "eine CSV-Datei mit " + Quoted(separator) + " als Trennzeichen";
  if (shape.FirstData.starts_with('"')) return "eine CSV-Datei";
  return std::nullopt;
}

char GuessCsvSeparator(std::string_view text) {
  text = WithoutBom(text);
  // The first line that holds anything.
  while (!text.empty() && (text.front() == '\n' || text.front() == '\r')) text.remove_prefix(1);
  // Counts up to the first line end outside quotes. A doubled quote flips the state twice and so
  // changes nothing. For a;"b,c,d" the result is one semicolon and no comma, hence ";"; a tie also
  // goes to ";".
  int semicolons = 0, commas = 0;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n') break;
    if (c == ';') ++semicolons;
    if (c == ',') ++commas;
  }
  if (semicolons == 0 && commas == 0) return 0;
  return semicolons >= commas ? ';' : ',';
}

void TakePairs(const std::vector<DelimitedRow>& rows, int foreignColumn, int translationColumn,
               RecordList& result, int lessonColumn) {
  const int needed = std::max(foreignColumn, translationColumn);
  for (const DelimitedRow& row : rows) {
    if (row.Blank) continue;
    if (row.FieldCount < static_cast<std::size_t>(needed)) {
      result.Errors.push_back({row.Line, "die Zeile hat " + std::to_string(row.FieldCount) +
                                             (row.FieldCount == 1 ? " Feld" : " Felder") +
                                             ", gebraucht wird Feld " + std::to_string(needed)});
      continue;
    }
    const auto lesson = static_cast<std::size_t>(lessonColumn - 1);
    result.Pairs.push_back(
        {row.Fields[static_cast<std::size_t>(foreignColumn - 1)],
         row.Fields[static_cast<std::size_t>(translationColumn - 1)], row.Line,
         lessonColumn > 0 && lesson < row.Fields.size() ? row.Fields[lesson] : std::string()});
  }
}

RecordList ReadCsv(std::string_view text, const FormatOptions& options) {
  RecordList result;
  const char separator = options.Separator ? options.Separator : GuessCsvSeparator(text);
  if (separator == 0) {
    result.Refusal =
        "die erste Zeile enthält weder \";\" noch \",\" außerhalb von Anführungszeichen; "
        "geben Sie das Trennzeichen mit --separator an";
    return result;
  }
  const int foreignColumn = options.ForeignColumn ? options.ForeignColumn : 1;
  const int translationColumn = options.TranslationColumn ? options.TranslationColumn : 2;
  DelimitedText split = SplitDelimited(
      text, separator, false,
      static_cast<std::size_t>(std::max({foreignColumn, translationColumn, options.LessonColumn})));
  if (split.Unclosed) result.Errors.push_back(*split.Unclosed);
  if (options.Header && !split.Rows.empty()) split.Rows.erase(split.Rows.begin());
  TakePairs(split.Rows, foreignColumn, translationColumn, result, options.LessonColumn);
  return result;
}

std::string WriteCsv(const std::vector<TextPair>& pairs, const FormatOptions& options) {
  const char separator = options.Separator ? options.Separator : DefaultCsvSeparator;
  std::string out(Utf8Bom);
  for (const TextPair& pair : pairs) {
    out += DelimitedField(pair.ForeignWord, separator);
    out += separator;
    out += DelimitedField(pair.Translation, separator);
    out += "\r\n";
  }
  return out;
}

}  // namespace vokabel
