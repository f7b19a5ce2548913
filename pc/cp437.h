#pragma once
// Code page 437: the byte set of every string, file, printer line and screen
// cell of the programs. Unicode appears only at the edges (terminal, tools).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

namespace cp437_detail {

// The glyphs of all 256 bytes, in order, as UTF-8. Byte 0 is shown as a blank;
// the control range and 0x7F have their PC glyphs so nothing is ever sent to a
// terminal as a control character.
inline constexpr std::string_view GlyphsUtf8 =
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    " !\"#$%&'()*+,-./0123456789:;<=>?"
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmnopqrstuvwxyz{|}~⌂"
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    "áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

// Decodes one UTF-8 sequence at text[pos]; advances pos. Returns 0xFFFFFFFF
// for a malformed sequence.
constexpr char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    pos += 1;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    pos += 1;
    return 0xFFFFFFFF;
  }
  if (pos + extra >= text.size()) {
    pos = text.size();
    return 0xFFFFFFFF;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      pos += i;
      return 0xFFFFFFFF;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  pos += extra + 1;
  return cp;
}

constexpr std::array<char32_t, 256> MakeTable() {
  std::array<char32_t, 256> table{};
  std::size_t pos = 0;
  for (std::size_t i = 0; i < 256; ++i) table[i] = DecodeUtf8(GlyphsUtf8, pos);
  return table;
}

}  // namespace cp437_detail

// The glyph of every byte as a Unicode code point.
inline constexpr std::array<char32_t, 256> Cp437Glyphs = cp437_detail::MakeTable();

// Byte for a code point: ASCII (controls included) maps to itself, the other
// glyphs to their byte. Empty when code page 437 has no such character.
constexpr std::optional<std::uint8_t> UnicodeToCp437(char32_t cp) {
  if (cp < 0x80) return static_cast<std::uint8_t>(cp);
  for (int i = 1; i < 256; ++i) {
    if (i >= 0x20 && i < 0x7F) continue;
    if (Cp437Glyphs[i] == cp) return static_cast<std::uint8_t>(i);
  }
  if (cp == U'\u03B2') return 0xE1;  // Greek beta is drawn with the sharp s
  return std::nullopt;
}

// Appends the UTF-8 of one code point.
void AppendUtf8(std::string& out, char32_t cp);

// The name a message gives a character it cannot take, e.g. "U+20AC".
std::string CodePointName(char32_t cp);

// Screen form of a cp437 string: every byte as its glyph (controls included).
std::string Cp437ToUtf8Glyphs(std::string_view cp437);

// Text form of a cp437 string for a Unicode consumer such as a spooler or a
// shell: tab, CR, LF and form feed stay control characters, the rest are glyphs.
std::string Cp437ToUtf8Text(std::string_view cp437);

// Converts UTF-8 to cp437. Returns empty when the text is malformed or holds a
// character cp437 lacks; `badOffset` then gets the byte offset of the culprit.
std::optional<std::string> Utf8ToCp437(std::string_view utf8, std::size_t* badOffset = nullptr);

// Compile-time conversion of the UTF-8 literals in our sources:
//   std::string title = "Schließen"_cp;
// A character that cp437 lacks makes the program fail to compile.
template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  constexpr Utf8Literal(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
  }
  constexpr std::string_view view() const { return {bytes, N - 1}; }
};

template <std::size_t N>
struct Cp437Buffer {
  char bytes[N]{};
  std::size_t size = 0;
};

template <std::size_t N>
consteval Cp437Buffer<N> ConvertLiteral(std::string_view utf8) {
  Cp437Buffer<N> out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = cp437_detail::DecodeUtf8(utf8, pos);
    const auto byte = UnicodeToCp437(cp);
    if (!byte) throw "character not in code page 437";
    out.bytes[out.size++] = static_cast<char>(*byte);
  }
  return out;
}

template <Utf8Literal Text>
struct Cp437Storage {
  static constexpr auto value = ConvertLiteral<sizeof(Text.bytes)>(Text.view());
};

namespace literals {
template <Utf8Literal Text>
std::string operator""_cp() {
  const auto& stored = Cp437Storage<Text>::value;
  return std::string(stored.bytes, stored.size);
}
}  // namespace literals

}  // namespace pc

using namespace pc::literals;
