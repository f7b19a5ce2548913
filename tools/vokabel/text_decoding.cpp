#include "tools/vokabel/text_decoding.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "pc/cp437.h"

namespace vokabel {

namespace {

// Code page 1252 where it differs from Latin-1: 0x80 to 0x9F. Zero marks the
// five bytes it leaves unused.
constexpr char32_t Cp1252High[32] = {
    U'€', 0,    U'‚', U'ƒ', U'„', U'…', U'†', U'‡', U'ˆ', U'‰', U'Š', U'‹', U'Œ', 0, U'Ž', 0,
    0,    U'‘', U'’', U'“', U'”', U'•', U'–', U'—', U'˜', U'™', U'š', U'›', U'œ', 0, U'ž', U'Ÿ',
};

std::string ByteName(unsigned char b) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "0x%02X", b);
  return buffer;
}

// Length of the well-formed UTF-8 sequence at text[pos], 0 when there is none
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = at(pos);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (pos + length > text.size()) return 0;
  if (at(pos + 1) < low || at(pos + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if ((at(pos + i) & 0xC0) != 0x80) return 0;
  return length;
}

long LineAt(std::string_view text, std::size_t pos) {
  return 1 +
         static_cast<long>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
}

}  // namespace

std::optional<Encoding> EncodingNamed(std::string_view name) {
  std::string plain;
  for (char c : name)
    if (c != '-' && c != '_') plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (plain == "utf8") return Encoding::Utf8;
  if (plain == "latin1" || plain == "iso88591" || plain == "l1") return Encoding::Latin1;
  if (plain == "cp1252" || plain == "windows1252" || plain == "win1252") return Encoding::Cp1252;
  return std::nullopt;
}

DecodedText DecodeText(std::string_view bytes, Encoding encoding) {
  DecodedText result;
  if (encoding == Encoding::Utf8) {
    for (std::size_t pos = 0; pos < bytes.size();) {
      const std::size_t length = Utf8SequenceLength(bytes, pos);
      if (length == 0) {
        result.BadLine = LineAt(bytes, pos);
        result.Problem = "das Byte " + ByteName(static_cast<unsigned char>(bytes[pos])) +
                         " gehört zu keinem gültigen UTF-8-Zeichen";
        return result;
      }
      pos += length;
    }
    result.Utf8 = bytes;
    return result;
  }
  result.Utf8.reserve(bytes.size() + bytes.size() / 8);
  for (std::size_t pos = 0; pos < bytes.size(); ++pos) {
    const unsigned char b = static_cast<unsigned char>(bytes[pos]);
    char32_t cp = b;
    if (b >= 0x80 && b <= 0x9F) {
      // In Latin-1 these are control characters that no text holds; a list
      // that has them was written in code page 1252.
      cp = encoding == Encoding::Cp1252 ? Cp1252High[b - 0x80] : 0;
      if (cp == 0) {
        result.BadLine = LineAt(bytes, pos);
        result.Problem = "das Byte " + ByteName(b) +
                         (encoding == Encoding::Cp1252 ? " ist in cp1252 nicht belegt"
                                                       : " ist in Latin-1 ein Steuerzeichen");
        result.Utf8.clear();
        return result;
      }
    }
    pc::AppendUtf8(result.Utf8, cp);
  }
  return result;
}

}  // namespace vokabel
