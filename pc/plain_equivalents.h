#pragma once
// Characters that code page 437 lacks but that have a plain equivalent in
// it: typographic quotes and dashes, the odd spaces, accented letters. Text
// pasted or typed from elsewhere keeps its sense instead of being refused or
// losing characters. The word-list import and the keyboard use the same
// table, so a word reads the same whichever way it came in.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pc {

struct PlainEquivalent {
  char32_t character;     // lacking from code page 437
  std::string_view text;  // UTF-8 of characters code page 437 has; may be empty
};

// The whole table, sorted by character.
std::span<const PlainEquivalent> PlainEquivalents();

// The equivalent of one character, or nothing when the table has none.
std::optional<std::string_view> PlainEquivalentOf(char32_t cp);

enum class Cp437Spelling {
  Own,         // code page 437 has the character itself
  Equivalent,  // written with its plain equivalent
  None,        // neither: nothing was appended
};

// Appends the cp437 bytes for one character. Control characters are
// appended as their bytes like any other; the caller decides about them.
Cp437Spelling AppendCp437(char32_t cp, std::string& out);

}  // namespace pc
