#pragma once
// Some systems send an accented letter as the letter followed by a
// combining accent (decomposed), where code page 437 and the vocabulary file
// only know the accented letter as one character. The keyboard passes such
// an accent on as a key of its own, however the terminal's bytes were cut
// into reads, and the input line puts it together with the letter before
// the cursor.
#include <cstdint>
#include <optional>

namespace pc {

// The key for a combining accent that can make a letter code page 437 has
// or spells plainly; nothing for any other character. No PC key has these
// codes, and their low byte is 0, so nothing takes them for a character.
std::optional<std::uint16_t> CombiningAccentKey(char32_t mark);

// Whether the key is one of those.
bool IsAccentKey(std::uint16_t key);

// The cp437 letter that `base` (a cp437 byte) with the accent of
// `accentKey` is, when there is one (e with the acute is é).
std::optional<unsigned char> WithAccent(unsigned char base, std::uint16_t accentKey);

}  // namespace pc
