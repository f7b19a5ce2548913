#include "tools/vokabel/word_list.h"

#include "tools/vokabel/cp437_field.h"
#include "tools/vokabel/duplicates.h"
#include "vocab/vocabulary.h"

namespace vokabel {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool CheckWidth(const std::string& field, std::string_view fieldName, int width,
                std::string& complaint) {
  if (field.empty()) {
    complaint = std::string(fieldName) + " ist leer";
    return false;
  }
  if (static_cast<int>(field.size()) > width) {
    complaint = std::string(fieldName) + " ist " + std::to_string(field.size()) +
                " Zeichen lang, erlaubt sind " + std::to_string(width);
    return false;
  }
  return true;
}

}  // namespace

bool EscapesLeadingHash(std::string_view text) {
  const std::size_t hash = text.find_first_not_of('\\');
  return hash != 0 && hash != std::string_view::npos && text[hash] == '#';
}

WordList ParseWordList(std::string_view utf8, long existingRecords, DuplicateFilter* duplicates) {
  WordList result;
  if (utf8.substr(0, Utf8Bom.size()) == Utf8Bom) utf8.remove_prefix(Utf8Bom.size());
  bool totalReported = false;
  long lineNumber = 0;
  while (!utf8.empty()) {
    ++lineNumber;
    const std::size_t end = utf8.find('\n');
    std::string_view line = utf8.substr(0, end);
    utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (EscapesLeadingHash(line)) line.remove_prefix(1);

    const auto fail = [&](std::string message) {
      result.Errors.push_back({lineNumber, std::move(message)});
    };
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || line.find('\t', tab + 1) != std::string_view::npos) {
      fail(std::string("die Zeile hat ") + (tab == std::string_view::npos ? "kein" : "mehr als ein") +
           " Tabulatorzeichen; erwartet sind genau zwei Felder (Fremdwort, Tabulator, "
           "Übersetzung)");
      continue;
    }
    WordPair pair;
    std::string complaint;
    long replaced = 0;
    if (!FieldToCp437(TrimBlanks(line.substr(0, tab)), "das Fremdwort", pair.ForeignWord, complaint, replaced) ||
        !CheckWidth(pair.ForeignWord, "das Fremdwort", vocab::ForeignWordWidth, complaint) ||
        !FieldToCp437(TrimBlanks(line.substr(tab + 1)), "die Übersetzung", pair.Translation, complaint, replaced) ||
        !CheckWidth(pair.Translation, "die Übersetzung", vocab::TranslationWidth, complaint)) {
      fail(complaint);
      continue;
    }
    if (duplicates && !duplicates->admit(pair)) {
      ++result.Duplicates;
      continue;
    }
    result.Replaced += replaced;
    result.Pairs.push_back(std::move(pair));
    const long total = existingRecords + static_cast<long>(result.Pairs.size());
    if (total > vocab::MaxRecords && !totalReported) {
      totalReported = true;
      fail("mit diesem Paar hätte die Vokabeldatei mehr als " +
           std::to_string(vocab::MaxRecords) + " Einträge");
    }
  }
  return result;
}

}  // namespace vokabel
