#pragma once
// Turning a word list into the trainer's records. The whole list is checked
// before anything is written, so the caller gets either every pair or every
// complaint.
#include <string>
#include <string_view>
#include <vector>

namespace vokabel {

struct WordPair {
  std::string ForeignWord;  // cp437, without surrounding blanks
  std::string Translation;  // cp437, without surrounding blanks
  std::string Lesson;       // UTF-8, the lesson of the list; empty: none
};

// What kind of fault a complaint is about, so that the refusal can name the
// option that would take the list.
enum class Fault {
  Line,     // the line is no pair of this format
  TooLong,  // a field longer than its width
  Field,    // a field empty or with a character code page 437 cannot hold
};

struct ListError {
  long Line = 0;        // 1-based line of the list
  std::string Message;  // German, UTF-8
  Fault Kind = Fault::Line;
};

// One character written as its plain equivalent: how often, and where first.
struct Replacement {
  std::string From;  // UTF-8
  std::string To;    // UTF-8
  long Count = 0;
  long FirstLine = 0;
};

// What to do with a pair whose fields do not fit a record.
struct Fitting {
  bool Shorten = false;  // cut a field to its width after a whole word
  bool Skip = false;     // leave the pair out, counted and named
};

struct WordList {
  std::vector<WordPair> Pairs;
  std::vector<ListError> Errors;
  long Replaced = 0;                      // characters written as their plain equivalents
  long Duplicates = 0;                    // pairs left out as already there
  std::vector<Replacement> Replacements;  // most frequent first
  long Shortened = 0;                     // fields cut to their width
  long SkippedPairs = 0;                  // pairs left out as not fitting
  std::vector<ListError> SkippedFirst;    // the first ten of them, why
};

class DuplicateFilter;
struct TextPair;  // record_list.h

// The records for pairs of UTF-8 texts read from a list in any format, with
// the complaints the reader already had (sorted in with the new ones by line):
// each field trimmed of blanks and converted to cp437 here, for every format
// alike. `existingRecords` is what the vocabulary file already holds, so the
// list may not push the total past what record numbers can count. Pairs that
// `duplicates` does not admit are left out and counted.
WordList ConvertPairs(const std::vector<TextPair>& pairs, std::vector<ListError> readerErrors,
                      long existingRecords, DuplicateFilter* duplicates = nullptr, Fitting fitting = {});

// The text cut to at most `width` characters (cp437, one byte each) at the
// last blank or separator that leaves whole words, without the separators
// and blanks it would end in; a single word longer than that is cut at the
// width.
std::string ShortenField(std::string_view text, std::size_t width);

// The tool's own list format (format_tsv.h), converted.
// Lines starting with "#" and empty lines are skipped. A line starting with
// one or more "\" and then "#" loses its first "\": that is how a foreign
// word beginning with "#" (or with backslashes and "#") is written, so that
// no record can be mistaken for a comment.
WordList ParseWordList(std::string_view utf8, long existingRecords, DuplicateFilter* duplicates = nullptr);

// Whether a list line (or the start of a foreign word) is "\" repeated at
// least once, then "#": the form that stands for the same text with one
// "\" less.
bool EscapesLeadingHash(std::string_view text);

}  // namespace vokabel
