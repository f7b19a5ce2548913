#pragma once
// One field of a word list, from UTF-8 to the cp437 of a record. Every list
// format hands its fields through here, so all of them take the same
// characters and write the same plain equivalents.
#include <string>
#include <string_view>

namespace vokabel {

// Appends the field's text in cp437, without surrounding blanks, to `out`.
// Characters code page 437 lacks are written as their plain equivalents and
// counted in `replaced`. On failure `complaint` says why in words a user can
// act on (it begins with `fieldName`, e.g. "das Fremdwort").
bool FieldToCp437(std::string_view utf8, std::string_view fieldName, std::string& out, std::string& complaint,
                  long& replaced);

}  // namespace vokabel
