#include "tools/vokabel/format_tsv.h"

#include "tools/vokabel/list_lines.h"

namespace vokabel {

RecordList ReadTsv(std::string_view text, const FormatOptions&) {
  RecordList result;
  ForEachLine(text, [&](std::string_view line, long lineNumber) {
    if (line.empty() || line.front() == '#') return;
    if (EscapesLeadingHash(line)) line.remove_prefix(1);
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || line.find('\t', tab + 1) != std::string_view::npos) {
      result.Errors.push_back(
          {lineNumber, std::string("die Zeile hat ") +
                           (tab == std::string_view::npos ? "kein" : "mehr als ein") +
                           " Tabulatorzeichen; erwartet sind genau zwei Felder (Fremdwort, Tabulator, "
                           "Übersetzung)"});
      return;
    }
    result.Pairs.push_back({std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)), lineNumber});
  });
  return result;
}

std::string WriteTsv(const std::vector<TextPair>& pairs, const FormatOptions&) {
  std::string out;
  for (const TextPair& pair : pairs) {
    // A foreign word that the import would read as a comment, or that looks
    // like such a word written for the import, gets one backslash more.
    if (pair.ForeignWord.starts_with('#') || EscapesLeadingHash(pair.ForeignWord)) out += '\\';
    out += pair.ForeignWord;
    out += '\t';
    out += pair.Translation;
    out += '\n';
  }
  return out;
}

std::optional<std::string> RecogniseTsv(std::string_view, const ListShape& shape) {
  if (shape.TabLines == 0) return std::nullopt;
  return "eine Tabulator-Liste (Fremdwort, Tabulator, Übersetzung)";
}

}  // namespace vokabel
