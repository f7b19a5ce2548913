#pragma once
// The character encoding of a word list. Lists are read as UTF-8; one saved
// by an older program in Latin-1 or in the Windows code page 1252 is turned
// into UTF-8 first, as a whole, so every list format reads UTF-8 only.
#include <optional>
#include <string>
#include <string_view>

namespace vokabel {

enum class Encoding { Utf8, Latin1, Cp1252 };

// "utf8", "latin1", "cp1252" and their usual other spellings (case-insensitive).
std::optional<Encoding> EncodingNamed(std::string_view name);

struct DecodedText {
  std::string Utf8;
  long BadLine = 0;     // 1-based line of the first byte that cannot be read; 0 when all was read
  std::string Problem;  // German, what is wrong there
};

// The whole text as UTF-8. UTF-8 input is checked, not changed.
DecodedText DecodeText(std::string_view bytes, Encoding encoding);

}  // namespace vokabel
