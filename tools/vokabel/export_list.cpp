#include "tools/vokabel/export_list.h"

#include <algorithm>

#include "pc/cp437.h"
#include "tools/vokabel/word_list.h"
#include "vocab/vocabulary.h"

namespace vokabel {

namespace {

// Every byte as its screen glyph, so a stray tab or line end inside a field
// cannot break the list; NUL shows as a blank and is trimmed with the rest.
std::string FieldText(std::string_view cp437) {
  std::string text = pc::Cp437ToUtf8Glyphs(cp437);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::string FormatWordList(std::string_view fileBytes) {
  const long count = (static_cast<long>(fileBytes.size()) + vocab::RecordLength / 2) /
                     vocab::RecordLength;
  std::string out;
  for (long n = 0; n < count; ++n) {
    std::string record(vocab::RecordLength, '\0');
    const std::string_view stored = fileBytes.substr(
        std::min<std::size_t>(fileBytes.size(), static_cast<std::size_t>(n) * vocab::RecordLength),
        vocab::RecordLength);
    record.replace(0, stored.size(), stored);
    const std::string foreign = FieldText(std::string_view(record).substr(0, vocab::ForeignWordWidth));
    // A foreign word that the import would read as a comment, or that looks
    // like such a word written for the import, gets one backslash more.
    if (foreign.starts_with('#') || EscapesLeadingHash(foreign)) out += '\\';
    out += foreign;
    out += '\t';
    out += FieldText(std::string_view(record).substr(vocab::ForeignWordWidth));
    out += '\n';
  }
  return out;
}

}  // namespace vokabel
