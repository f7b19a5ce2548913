/*
 * Reads and writes the tool's own tab-separated list. Reading goes line by line and collects an
 * error for each line without exactly one tab instead of stopping, so the good lines still become
 * pairs. Writing adds the backslash that reading takes off, so a foreign word starting with "#"
 * survives the round trip.
 */
#include "tools/vokabel/format_tsv.h"

#include <algorithm>
#include <utility>

#include "tools/vokabel/html_text.h"
#include "tools/vokabel/list_lines.h"

namespace vokabel {

RecordList ReadTsv(std::string_view text, const FormatOptions& options) {
  RecordList result;
  bool header = options.Header;
  // The two columns the other way round when asked with --columns 2,1.
  const bool swapped = options.ForeignColumn == 2 && options.TranslationColumn == 1;
  ForEachLine(text, [&](std::string_view line, long lineNumber) {
    if (line.empty() || line.front() == '#') return;
    // The header is the first line that is neither empty nor a comment; exchange clears the flag,
    // so only that one is dropped.
    if (std::exchange(header, false)) return;
    // Must come after the comment check: "\#1" loses its backslash and stays as the word "#1",
    // which the check would otherwise have skipped.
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
    std::string first(line.substr(0, tab)), second(line.substr(tab + 1));
    if (swapped) std::swap(first, second);
    result.Pairs.push_back({std::move(first), std::move(second), lineNumber, {}});
  });
  return result;
}

std::string WriteTsv(const std::vector<TextPair>& pairs, const FormatOptions&) {
  std::string out;
  if (std::any_of(pairs.begin(), pairs.end(), [](const TextPair& pair) {
        return LooksLikeHtml(pair.ForeignWord) || LooksLikeHtml(pair.Translation);
      })) {
    out.append(LiteralMarker).append("\n");
  }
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

// One line with a tab is enough; ReadTsv then reports the lines that do not fit.
std::optional<std::string> RecogniseTsv(std::string_view, const ListShape& shape) {
  if (shape.TabLines == 0) return std::nullopt;
  return "eine Tabulator-Liste (Fremdwort, Tabulator, Übersetzung)";
}

}  // namespace vokabel
