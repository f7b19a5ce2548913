#include "pc/composition.h"

#include <utf8proc.h>

#include <array>
#include <string>

#include "pc/cp437.h"
#include "pc/plain_equivalents.h"

namespace pc {

namespace {

// The accents of the Latin letters; the key of each is its place here.
constexpr std::array<char32_t, 13> Accents = {
    0x0300,  // grave
    0x0301,  // acute
    0x0302,  // circumflex
    0x0303,  // tilde
    0x0304,  // macron
    0x0306,  // breve
    0x0307,  // dot above
    0x0308,  // diaeresis
    0x030A,  // ring above
    0x030B,  // double acute
    0x030C,  // caron
    0x0327,  // cedilla
    0x0328,  // ogonek
};
constexpr std::uint16_t FirstAccentKey = 0xF000;

std::optional<char32_t> Composed(char32_t base, char32_t mark) {
  utf8proc_int32_t buffer[2] = {static_cast<utf8proc_int32_t>(base), static_cast<utf8proc_int32_t>(mark)};
  const utf8proc_ssize_t length =
      utf8proc_normalize_utf32(buffer, 2, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  if (length != 1) return std::nullopt;
  return static_cast<char32_t>(buffer[0]);
}

}  // namespace

std::optional<std::uint16_t> CombiningAccentKey(char32_t mark) {
  for (std::size_t i = 0; i < Accents.size(); ++i) {
    if (Accents[i] == mark) return static_cast<std::uint16_t>(FirstAccentKey + (i << 8));
  }
  return std::nullopt;
}

bool IsAccentKey(std::uint16_t key) {
  return key >= FirstAccentKey && (key & 0xFF) == 0 &&
         static_cast<std::size_t>((key - FirstAccentKey) >> 8) < Accents.size();
}

std::optional<unsigned char> WithAccent(unsigned char base, std::uint16_t accentKey) {
  if (!IsAccentKey(accentKey) || base < 0x20) return std::nullopt;
  const std::size_t index = static_cast<std::size_t>((accentKey - FirstAccentKey) >> 8);
  const std::optional<char32_t> composed = Composed(Cp437Glyphs[base], Accents[index]);
  if (!composed) return std::nullopt;
  // Only a letter of one cell: a plain spelling of several would not fit
  // the place of the letter it replaces.
  std::string bytes;
  if (AppendCp437(*composed, bytes) == Cp437Spelling::None || bytes.size() != 1 ||
      static_cast<unsigned char>(bytes[0]) < 0x20)
    return std::nullopt;
  return static_cast<unsigned char>(bytes[0]);
}

}  // namespace pc
