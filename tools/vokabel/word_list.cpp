#include "tools/vokabel/word_list.h"

#include <algorithm>
#include <cstdio>

#include "pc/cp437.h"
#include "tools/vokabel/format_tsv.h"
#include "vocab/vocabulary.h"

namespace vokabel {

namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string CodePointName(char32_t cp) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
  return buffer;
}

// Converts one field; on failure says why in words a user can act on.
bool ConvertField(std::string_view utf8, std::string_view fieldName, std::string& out,
                  std::string& complaint) {
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t start = pos;
    const char32_t cp = pc::cp437_detail::DecodeUtf8(utf8, pos);
    if (cp == 0xFFFFFFFF) {
      complaint = std::string(fieldName) + " ist kein gültiger UTF-8-Text";
      return false;
    }
    // Control characters would show as stray symbols on the trainer's screen.
    if (cp < 0x20 || cp == 0x7F) {
      complaint = std::string(fieldName) + " enthält das Steuerzeichen " + CodePointName(cp);
      return false;
    }
    const auto byte = pc::UnicodeToCp437(cp);
    if (!byte) {
      complaint = std::string(fieldName) + " enthält das Zeichen „" +
                  std::string(utf8.substr(start, pos - start)) + "“ (" + CodePointName(cp) +
                  "), das es in Codepage 437 nicht gibt";
      return false;
    }
    out += static_cast<char>(*byte);
  }
  return true;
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

WordList ConvertPairs(const std::vector<TextPair>& pairs, std::vector<ListError> readerErrors,
                      long existingRecords) {
  WordList result;
  result.Errors = std::move(readerErrors);
  bool totalReported = false;
  for (const TextPair& text : pairs) {
    WordPair pair;
    std::string complaint;
    if (!ConvertField(TrimBlanks(text.ForeignWord), "das Fremdwort", pair.ForeignWord, complaint) ||
        !CheckWidth(pair.ForeignWord, "das Fremdwort", vocab::ForeignWordWidth, complaint) ||
        !ConvertField(TrimBlanks(text.Translation), "die Übersetzung", pair.Translation, complaint) ||
        !CheckWidth(pair.Translation, "die Übersetzung", vocab::TranslationWidth, complaint)) {
      result.Errors.push_back({text.Line, complaint});
      continue;
    }
    result.Pairs.push_back(std::move(pair));
    const long total = existingRecords + static_cast<long>(result.Pairs.size());
    if (total > vocab::MaxRecords && !totalReported) {
      totalReported = true;
      result.Errors.push_back({text.Line, "mit diesem Paar hätte die Vokabeldatei mehr als " +
                                              std::to_string(vocab::MaxRecords) + " Einträge"});
    }
  }
  std::stable_sort(result.Errors.begin(), result.Errors.end(),
                   [](const ListError& a, const ListError& b) { return a.Line < b.Line; });
  return result;
}

WordList ParseWordList(std::string_view utf8, long existingRecords) {
  RecordList list = ReadTsv(utf8, {});
  return ConvertPairs(list.Pairs, std::move(list.Errors), existingRecords);
}

}  // namespace vokabel
