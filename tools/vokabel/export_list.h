#pragma once
// Writing a vocabulary file back out as a word list that the import reads.
#include <string>
#include <string_view>

namespace vokabel {

// One line per record: foreign word, tab, translation, each without its
// trailing blanks, as UTF-8; a foreign word beginning with "#" (after any
// backslashes) is written with one more backslash in front, as the import
// expects. A short last record is read the way the trainer
// reads it: the missing bytes count as NUL.
std::string FormatWordList(std::string_view fileBytes);

}  // namespace vokabel
