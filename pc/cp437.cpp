/*
 * Converts between code page 437 bytes and UTF-8, one code point at a time, with the header's
 * glyph table and decoder.
 */
#include "cp437.h"

#include <cstdio>

namespace pc {

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Cp437ToUtf8Glyphs(std::string_view cp437) {
  std::string out;
  // Only a first guess: box-drawing glyphs take three bytes each, and the string then grows.
  out.reserve(cp437.size() * 2);
  for (unsigned char c : cp437) AppendUtf8(out, Cp437Glyphs[c]);
  return out;
}

std::string CodePointName(char32_t cp) {
  // Room for "U+", up to eight hex digits and the terminating zero.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
  return buffer;
}

std::string Cp437ToUtf8Text(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() * 2);
  for (unsigned char c : cp437) {
    if (c == '\t' || c == '\r' || c == '\n' || c == '\f')
      out += static_cast<char>(c);
    else
      AppendUtf8(out, Cp437Glyphs[c]);
  }
  return out;
}

std::optional<std::string> Utf8ToCp437(std::string_view utf8, std::size_t* badOffset) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // DecodeUtf8 moves pos even when it fails, so the culprit's offset is kept beforehand.
    const std::size_t start = pos;
    const char32_t cp = cp437_detail::DecodeUtf8(utf8, pos);
    const auto byte = cp == 0xFFFFFFFF ? std::nullopt : UnicodeToCp437(cp);
    if (!byte) {
      // One bad character discards the whole result; badOffset is written only here.
      if (badOffset) *badOffset = start;
      return std::nullopt;
    }
    out += static_cast<char>(*byte);
  }
  return out;
}

}  // namespace pc
