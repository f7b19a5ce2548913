#pragma once
// The one shape every word-list format is read into and written from: pairs
// of UTF-8 texts with the line they came from. Each format has a small reader
// and writer of its own; the conversion to the trainer's records happens once,
// for all of them, in word_list.h.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vokabel/word_list.h"

namespace vokabel {

struct FormatRow;
// A list format is its row in the format table (record_list.cpp).
using ListFormat = const FormatRow*;

struct TextPair {
  std::string ForeignWord;  // UTF-8, as the list holds it
  std::string Translation;  // UTF-8, as the list holds it
  long Line = 0;            // 1-based line where the pair starts
  std::string Lesson;       // the lesson the list puts it in; empty: none
};

struct RecordList {
  std::vector<TextPair> Pairs;
  std::vector<ListError> Errors;
  // Set when the list as a whole cannot be read; then nothing else counts.
  std::optional<std::string> Refusal;
  std::vector<std::string> Lessons;  // as the list declares them, in its order
  std::vector<std::string> Notes;    // German lines on guesses made, said after the import
  long Skipped = 0;                  // entries passed over on purpose
  // German, what they were, for one and for more ("Eintrag ohne beide Texte")
  std::string SkippedOne;
  std::string SkippedMany;
};

struct FormatOptions {
  char Separator = 0;     // 0: the reader guesses, or the writer's default
  bool Header = false;    // the first line names the columns
  int ForeignColumn = 0;  // 1-based; 0: the format's own choice
  int TranslationColumn = 0;
  int LessonColumn = 0;         // 1-based column naming each pair's lesson; 0: none
  std::string ForeignLanguage;  // empty: the format's own choice
  std::string GermanLanguage;
};

// What recognising a list by its content looks at besides the text itself,
// counted once for all formats. Data lines are those neither empty nor
// starting with "#".
struct ListShape {
  std::string_view FirstData;
  long DataLines = 0;
  long TabLines = 0;      // data lines with a tab
  long ManyTabLines = 0;  // data lines with more than one tab
};

// Everything about one list format, in one place: adding a row adds the
// format to the command line, the help, the recognition and the tests.
struct FormatRow {
  std::string_view Name;                      // on the command line, such as "csv"
  std::span<const std::string_view> Endings;  // lower case, such as ".csv"
  // German, what the list looks like ("ein XML-Dokument (KVTML)") when its
  // content is of this format, else nothing. Rows are asked by Rank, lowest
  // first, so the particular shapes come before the general ones.
  std::optional<std::string> (*Recognise)(std::string_view text, const ListShape& shape);
  int Rank;
  RecordList (*Read)(std::string_view text, const FormatOptions& options);
  std::string (*Write)(const std::vector<TextPair>& pairs, const FormatOptions& options);
  // For --help: lines of at most 69 characters, "\n" between them.
  std::string_view Help;
  // Which lists recognised as something else, or as nothing, the format
  // still reads when asked for it by name.
  bool IsDelimited;                // its lists are plain delimited text
  bool ReadsDelimited;             // reads any delimited list
  bool ReadsDelimitedBySeparator;  // reads any delimited list once given --separator
  bool ReadsUnrecognised;          // reads a list no format recognises
  // The refusal for a list no format recognises; empty: the general one.
  std::string_view Unrecognised;
};

// Every format, in the order the help shows them; the first is the tool's
// own, which export writes unless told otherwise.
std::span<const FormatRow> ListFormats();
ListFormat OwnFormat();

// The name the command line uses, such as "csv".
std::string_view FormatName(ListFormat format);
std::optional<ListFormat> FormatFromName(std::string_view name);
// "tsv, csv, anki und kvtml" with the given last joining word.
std::string FormatNames(std::string_view lastJoin);

// `text` is the whole list, UTF-8 (a BOM is allowed).
RecordList ReadList(ListFormat format, std::string_view text, const FormatOptions& options);

// The pairs hold the stored text without padding, never empty, no blank at
// either end.
std::string WriteList(ListFormat format, const std::vector<TextPair>& pairs, const FormatOptions& options);

}  // namespace vokabel
