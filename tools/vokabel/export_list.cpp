#include "tools/vokabel/export_list.h"

#include <algorithm>

#include "pc/cp437.h"
#include "tools/vokabel/format_tsv.h"
#include "vocab/vocabulary.h"

namespace vokabel {

namespace {

// NUL shows as a blank and is trimmed with the rest.
std::string FieldText(std::string_view cp437) {
  std::string text = pc::Cp437ToUtf8Glyphs(cp437);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::vector<TextPair> StoredPairs(std::string_view fileBytes) {
  const long count = (static_cast<long>(fileBytes.size()) + vocab::RecordLength / 2) / vocab::RecordLength;
  std::vector<TextPair> pairs;
  for (long n = 0; n < count; ++n) {
    std::string record(vocab::RecordLength, '\0');
    const std::string_view stored = fileBytes.substr(
        std::min<std::size_t>(fileBytes.size(), static_cast<std::size_t>(n) * vocab::RecordLength),
        vocab::RecordLength);
    record.replace(0, stored.size(), stored);
    // Each block is a lesson of its own, where a format keeps lessons.
    pairs.push_back({FieldText(std::string_view(record).substr(0, vocab::ForeignWordWidth)),
                     FieldText(std::string_view(record).substr(vocab::ForeignWordWidth)), n + 1,
                     "Block " + std::to_string(n / vocab::BlockSize + 1)});
  }
  return pairs;
}

std::string FormatWordList(std::string_view fileBytes) { return WriteTsv(StoredPairs(fileBytes), {}); }

}  // namespace vokabel
