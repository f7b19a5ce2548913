#pragma once
// The one shape every word-list format is read into and written from: pairs
// of UTF-8 texts with the line they came from. Each format has a small reader
// and writer of its own; the conversion to the trainer's records happens once,
// for all of them, in word_list.h.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vokabel/word_list.h"

namespace vokabel {

enum class ListFormat { Tsv, Csv, Anki, Kvtml };

struct TextPair {
  std::string ForeignWord;  // UTF-8, as the list holds it
  std::string Translation;  // UTF-8, as the list holds it
  long Line = 0;            // 1-based line where the pair starts
};

struct RecordList {
  std::vector<TextPair> Pairs;
  std::vector<ListError> Errors;
  // Set when the list as a whole cannot be read; then nothing else counts.
  std::optional<std::string> Refusal;
  long Skipped = 0;         // entries passed over on purpose
  std::string SkippedWhat;  // German, what they were ("Einträge ohne beide Texte")
};

struct FormatOptions {
  char Separator = 0;     // 0: the reader guesses, or the writer's default
  bool Header = false;    // the first line names the columns
  int ForeignColumn = 0;  // 1-based; 0: the format's own choice
  int TranslationColumn = 0;
  std::string ForeignLanguage;  // empty: the format's own choice
  std::string GermanLanguage;
};

// The name the command line uses, such as "csv".
std::string_view FormatName(ListFormat format);
std::optional<ListFormat> FormatFromName(std::string_view name);

// `text` is the whole list, UTF-8 (a BOM is allowed).
RecordList ReadList(ListFormat format, std::string_view text, const FormatOptions& options);

// The pairs hold the stored text without padding, never empty, no blank at
// either end.
std::string WriteList(ListFormat format, const std::vector<TextPair>& pairs, const FormatOptions& options);

}  // namespace vokabel
