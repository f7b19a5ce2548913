#include "tools/vokabel/word_list.h"

#include <algorithm>

#include "tools/vokabel/cp437_field.h"
#include "tools/vokabel/duplicates.h"
#include "tools/vokabel/format_tsv.h"
#include "vocab/vocabulary.h"

namespace vokabel {

namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool CheckWidth(const std::string& field, std::string_view fieldName, int width, std::string& complaint) {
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

WordList ConvertPairs(const std::vector<TextPair>& pairs, std::vector<ListError> readerErrors,
                      long existingRecords, DuplicateFilter* duplicates) {
  WordList result;
  result.Errors = std::move(readerErrors);
  bool totalReported = false;
  for (const TextPair& text : pairs) {
    WordPair pair;
    std::string complaint;
    long replaced = 0;
    if (!FieldToCp437(TrimBlanks(text.ForeignWord), "das Fremdwort", pair.ForeignWord, complaint, replaced) ||
        !CheckWidth(pair.ForeignWord, "das Fremdwort", vocab::ForeignWordWidth, complaint) ||
        !FieldToCp437(TrimBlanks(text.Translation), "die Übersetzung", pair.Translation, complaint,
                      replaced) ||
        !CheckWidth(pair.Translation, "die Übersetzung", vocab::TranslationWidth, complaint)) {
      result.Errors.push_back({text.Line, complaint});
      continue;
    }
    if (duplicates && !duplicates->admit(pair)) {
      ++result.Duplicates;
      continue;
    }
    result.Replaced += replaced;
    // Past the most a file can hold the import fails anyway: the pairs need
    // not be kept, only checked.
    if (totalReported) continue;
    result.Pairs.push_back(std::move(pair));
    const long total = existingRecords + static_cast<long>(result.Pairs.size());
    if (total > vocab::MaxRecords) {
      totalReported = true;
      result.Errors.push_back({text.Line, "mit dieser Vokabel hätte die Vokabeldatei mehr als " +
                                              std::to_string(vocab::MaxRecords) + " Vokabeln"});
    }
  }
  std::stable_sort(result.Errors.begin(), result.Errors.end(),
                   [](const ListError& a, const ListError& b) { return a.Line < b.Line; });
  return result;
}

WordList ParseWordList(std::string_view utf8, long existingRecords, DuplicateFilter* duplicates) {
  RecordList list = ReadTsv(utf8, {});
  return ConvertPairs(list.Pairs, std::move(list.Errors), existingRecords, duplicates);
}

}  // namespace vokabel
