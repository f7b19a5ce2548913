#pragma once
// One field of a word list, from UTF-8 to the cp437 of a record. Every list
// format hands its fields through here, so all of them take the same
// characters and write the same plain equivalents.
#include <string>
#include <string_view>
#include <vector>

#include "tools/vokabel/word_list.h"

namespace vokabel {

// Appends the field's text in cp437, without surrounding blanks, to `out`.
// Characters code page 437 lacks are written as their plain equivalents and
// counted in `replaced`. On failure `complaint` says why in words a user can
// act on (it begins with `fieldName`, e.g. "das Fremdwort").
// Decomposed accents ("n" and U+0303) are composed first, as NFC does. The
// spacing diaeresis "¨" that textbooks write for an umlaut plural ("der
// Baum, ¨-e") is written as '"', the typewriter's umlaut mark.
bool FieldToCp437(std::string_view utf8, std::string_view fieldName, std::string& out, std::string& complaint,
                  std::vector<Replacement>& replacements, long line);

}  // namespace vokabel
