#include "tools/vokabel/format_anki.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "tools/vokabel/delimited_text.h"
#include "tools/vokabel/format_csv.h"
#include "tools/vokabel/html_text.h"
#include "tools/vokabel/list_lines.h"

namespace vokabel {

namespace {

// Keys whose value is a column number; ReadHeaders collects these columns so that the default
// choice of the pair passes over them.
constexpr std::string_view MetaColumnKeys[] = {"notetype column", "deck column", "tags column",
                                               "guid column"};
// Of these keys only separator and html change the reading. The others are listed so that their
// lines count as headers, which matters to StartsWithAnkiHeader.
constexpr std::string_view OtherKeys[] = {"separator", "html", "columns",   "notetype",
                                          "deck",      "tags", "if matches"};

struct SeparatorName {
  std::string_view Name;
  char Separator;
};
constexpr SeparatorName SeparatorNames[] = {{"tab", '\t'}, {"comma", ','}, {"semicolon", ';'},
                                            {"pipe", '|'}, {"space", ' '}, {"colon", ':'}};

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Key and value of a "#key:value" line whose key this format knows.
std::optional<std::pair<std::string, std::string>> HeaderLine(std::string_view line) {
  if (!line.starts_with('#')) return std::nullopt;
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  // The key is what stands between "#" and the first colon, in lower case but not trimmed: "#Tags
  // Column:3" gives the key "tags column" and the value "3".
  const std::string key = Lower(line.substr(1, colon - 1));
  const bool known =
      std::find(std::begin(MetaColumnKeys), std::end(MetaColumnKeys), key) != std::end(MetaColumnKeys) ||
      std::find(std::begin(OtherKeys), std::end(OtherKeys), key) != std::end(OtherKeys);
  if (!known) return std::nullopt;
  return std::pair{key, std::string(line.substr(colon + 1))};
}

struct Headers {
  char Separator = 0;
  // Empty when there is no html line, which is not the same as false: ReadAnki then judges each
  // field by its look.
  std::optional<bool> Html;
  std::set<int> MetaColumns;
  std::optional<std::string> Refusal;
};

Headers ReadHeaders(std::string_view text) {
  Headers headers;
  // The callback returns nothing and so cannot end the walk; this flag makes it ignore everything
  // after the first line without a "#", even later lines that look like headers.
  bool inHeader = true;
  ForEachLine(text, [&](std::string_view line, long lineNumber) {
    if (!inHeader) return;
    if (!line.starts_with('#')) {
      inHeader = false;
      return;
    }
    const auto header = HeaderLine(line);
    if (!header) return;  // a comment
    const auto& [key, value] = *header;
    const std::string where = "Zeile " + std::to_string(lineNumber) + ": ";
    if (key == "separator") {
      const std::string name = Lower(value);
      for (const SeparatorName& known : SeparatorNames) {
        if (known.Name == name) headers.Separator = known.Separator;
      }
      // When no name has matched, a single character stands for itself, as in "#separator:;".
      if (!headers.Separator && value.size() == 1) headers.Separator = value[0];
      if (!headers.Separator) {
        headers.Refusal = where + "unbekanntes Trennzeichen „" + value +
                          "“; bekannt sind Tab, Comma, Semicolon, Pipe, Space oder ein einzelnes Zeichen";
      }
    } else if (key == "html") {
      headers.Html = Lower(value) == "true";
    } else if (std::find(std::begin(MetaColumnKeys), std::end(MetaColumnKeys), key) !=
               std::end(MetaColumnKeys)) {
      // atoi gives 0 for text that does not start with a number, so the check below refuses that
      // together with 0 and negative numbers.
      const int column = std::atoi(value.c_str());
      if (column < 1) {
        headers.Refusal = where + "„#" + key + ":“ braucht eine Spaltennummer ab 1";
      } else {
        headers.MetaColumns.insert(column);
      }
    }
  });
  return headers;
}

// Without a header the separator is what the first data line shows.
char GuessSeparator(std::string_view text) {
  char guess = '\t';
  bool found = false;
  ForEachLine(text, [&](std::string_view line, long) {
    if (found || line.empty() || line.starts_with('#')) return;
    found = true;
    // A tab settles it even when the line has other candidates, since a semicolon or comma may
    // well belong to the text of a translation.
    if (line.find('\t') != std::string_view::npos) return;
    if (const char csv = GuessCsvSeparator(line)) guess = csv;
  });
  return guess;
}

}  // namespace

bool StartsWithAnkiHeader(std::string_view text) {
  bool header = false;
  bool first = true;
  ForEachLine(text, [&](std::string_view line, long) {
    if (first) header = HeaderLine(line).has_value();
    first = false;
  });
  return header;
}

std::optional<std::string> RecogniseAnki(std::string_view text, const ListShape& shape) {
  if (StartsWithAnkiHeader(text)) {
    const std::string_view first = WithoutBom(text).substr(0, WithoutBom(text).find_first_of("\r\n"));
    return "ein Anki-Export (Kopfzeile „" + std::string(first) + "“)";
  }
  if (shape.DataLines > 0 && shape.ManyTabLines == shape.DataLines)
    return "ein Anki-Export ohne Kopfzeilen (jede Zeile hat mehr als zwei Spalten mit Tabulator)";
  return std::nullopt;
}

RecordList ReadAnki(std::string_view text, const FormatOptions& options) {
  RecordList result;
  const Headers headers = ReadHeaders(text);
  if (headers.Refusal) {
    result.Refusal = *headers.Refusal;
    return result;
  }
  const char separator = options.Separator   ? options.Separator
                         : headers.Separator ? headers.Separator
                                             : GuessSeparator(text);
  int foreignColumn = options.ForeignColumn;
  int translationColumn = options.TranslationColumn;
  if (!foreignColumn) {
    std::vector<int> content;
    for (int column = 1; content.size() < 2; ++column) {
      if (!headers.MetaColumns.contains(column)) content.push_back(column);
    }
    foreignColumn = content[0];
    translationColumn = content[1];
  }
  DelimitedText split = SplitDelimited(
      text, separator, true,
      static_cast<std::size_t>(std::max({foreignColumn, translationColumn, options.LessonColumn})));
  if (split.Unclosed) result.Errors.push_back(*split.Unclosed);
  if (options.Header && !split.Rows.empty()) split.Rows.erase(split.Rows.begin());
  const bool htmlHeader = headers.Html.value_or(false);
  for (DelimitedRow& row : split.Rows) {
    for (std::string& field : row.Fields) {
      if (htmlHeader || (!headers.Html && LooksLikeHtml(field))) field = HtmlToText(field);
    }
    // Markup alone, such as "<br>", leaves a row as blank as an empty one.
    row.Blank = row.Blank || (row.FieldCount == row.Fields.size() &&
                              std::all_of(row.Fields.begin(), row.Fields.end(), [](const std::string& field) {
                                return field.find_first_not_of(' ') == std::string::npos;
                              }));
  }
  TakePairs(split.Rows, foreignColumn, translationColumn, result, options.LessonColumn);
  return result;
}

std::string WriteAnki(const std::vector<TextPair>& pairs, const FormatOptions&) {
  constexpr char Separator = '\t';
  // No "#columns:" line: named columns are matched to the note type's
  // fields by name, which a card program in another language calls
  // otherwise; without it the columns go to the fields by position.
  std::string out = "#separator:tab\n#html:false\n";
  for (const TextPair& pair : pairs) {
    out += DelimitedField(pair.ForeignWord, Separator);
    out += Separator;
    out += DelimitedField(pair.Translation, Separator);
    out += '\n';
  }
  return out;
}

}  // namespace vokabel
