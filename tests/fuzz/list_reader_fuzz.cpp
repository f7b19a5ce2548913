// libFuzzer target for the list readers: any bytes, read as every list format
// and as the format recognised, end in pairs, complaints or one refusal,
// never in a crash, a hang or a pair the conversion lets through empty or too
// long.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>

#include "tools/vokabel/format_detection.h"
#include "tools/vokabel/record_list.h"
#include "tools/vokabel/word_list.h"
#include "vocab/vocabulary.h"

namespace {

void Check(const vokabel::RecordList& read) {
  if (read.Refusal) return;
  const vokabel::WordList converted = vokabel::ConvertPairs(read.Pairs, read.Errors, 0);
  for (const vokabel::WordPair& pair : converted.Pairs) {
    if (pair.ForeignWord.empty() || pair.Translation.empty() ||
        pair.ForeignWord.size() > static_cast<std::size_t>(vocab::ForeignWordWidth) ||
        pair.Translation.size() > static_cast<std::size_t>(vocab::TranslationWidth)) {
      std::fprintf(stderr, "list reader: a pair the records cannot hold got through\n");
      __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const vokabel::FormatOptions options;
  for (const vokabel::FormatRow& row : vokabel::ListFormats()) Check(vokabel::ReadList(&row, text, options));
  const auto chosen = vokabel::ChooseFormat(std::nullopt, text, "liste.txt", options);
  if (const auto* format = std::get_if<vokabel::ListFormat>(&chosen))
    Check(vokabel::ReadList(*format, text, options));
  return 0;
}
