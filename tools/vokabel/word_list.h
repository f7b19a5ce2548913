#pragma once
// Reading a word list: UTF-8 text, one pair per line as foreign word, tab,
// translation. The whole list is checked before anything is written, so the
// caller gets either every pair or every complaint.
#include <string>
#include <string_view>
#include <vector>

namespace vokabel {

struct WordPair {
  std::string ForeignWord;  // cp437, without surrounding blanks
  std::string Translation;  // cp437, without surrounding blanks
};

struct ListError {
  long Line = 0;        // 1-based line of the list
  std::string Message;  // German, UTF-8
};

struct WordList {
  std::vector<WordPair> Pairs;
  std::vector<ListError> Errors;
  long Replaced = 0;    // characters written as their plain equivalents
  long Duplicates = 0;  // pairs left out as already there
};

class DuplicateFilter;

// Lines starting with "#" and empty lines are skipped. A line starting with
// one or more "\" and then "#" loses its first "\": that is how a foreign
// word beginning with "#" (or with backslashes and "#") is written, so that
// no record can be mistaken for a comment. `existingRecords` is
// what the vocabulary file already holds, so the list may not push the total
// past what record numbers can count. Pairs that `duplicates` does not admit
// are left out and counted.
WordList ParseWordList(std::string_view utf8, long existingRecords, DuplicateFilter* duplicates = nullptr);

// Whether a list line (or the start of a foreign word) is "\" repeated at
// least once, then "#": the form that stands for the same text with one
// "\" less.
bool EscapesLeadingHash(std::string_view text);

}  // namespace vokabel
