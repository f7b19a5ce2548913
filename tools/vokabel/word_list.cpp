/*
 * Turns pairs of UTF-8 texts into records of cp437 fields and gathers everything there is to
 * report about them. A pair passes through trimming, conversion, the check for emptiness and the
 * check of its width, then through the duplicate filter, and last through the limit on the number
 * of records. A pair that fails becomes an error or, when skipping is asked for, a counted
 * omission, and the loop goes on, so one run reports the faults of the whole list. Counts are
 * collected per pair and added to the result once the pair is admitted.
 */
#include "tools/vokabel/word_list.h"

#include <algorithm>

#include "tools/vokabel/cp437_field.h"
#include "tools/vokabel/duplicates.h"
#include "tools/vokabel/format_tsv.h"
#include "vocab/vocabulary.h"

namespace vokabel {

namespace {

// Strips the space character alone; tabs stay. The result is a view into the caller's text.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Runs on the converted field, so a text of nothing but blanks, trimmed to nothing before, is
// caught here too.
bool CheckEmpty(const std::string& field, std::string_view fieldName, std::string& complaint) {
  if (!field.empty()) return true;
  complaint = std::string(fieldName) + " ist leer";
  return false;
}

// Whether the field fits its width, cut to it when asked (and counted).
bool Fit(std::string& field, std::string_view fieldName, int width, const Fitting& fitting, long& shortened,
         std::string& complaint) {
  // The field is cp437 by now, one byte per character, so size() counts characters; in UTF-8 an
  // umlaut would count twice.
  if (static_cast<int>(field.size()) <= width) return true;
  if (fitting.Shorten) {
    field = ShortenField(field, static_cast<std::size_t>(width));
    ++shortened;
    return true;
  }
  complaint = std::string(fieldName) + " ist " + std::to_string(field.size()) +
              " Zeichen lang, erlaubt sind " + std::to_string(width);
  return false;
}

// One pair as a record's fields, or the complaint and its kind.
bool ConvertPair(const TextPair& text, const Fitting& fitting, WordPair& pair,
                 std::vector<Replacement>& replaced, long& shortened, ListError& error) {
  // The kind is set ahead of the checks: Field covers conversion and emptiness, and it becomes
  // TooLong just before the widths are checked. The checks short-circuit, so the first fault found
  // supplies the message.
  error = {text.Line, {}, Fault::Field};
  if (!FieldToCp437(TrimBlanks(text.ForeignWord), "das Fremdwort", pair.ForeignWord, error.Message, replaced,
                    text.Line) ||
      !CheckEmpty(pair.ForeignWord, "das Fremdwort", error.Message) ||
      !FieldToCp437(TrimBlanks(text.Translation), "die Übersetzung", pair.Translation, error.Message,
                    replaced, text.Line) ||
      !CheckEmpty(pair.Translation, "die Übersetzung", error.Message))
    return false;
  error.Kind = Fault::TooLong;
  return Fit(pair.ForeignWord, "das Fremdwort", vocab::ForeignWordWidth, fitting, shortened, error.Message) &&
         Fit(pair.Translation, "die Übersetzung", vocab::TranslationWidth, fitting, shortened, error.Message);
}

// Entries are matched by From; a known one keeps its FirstLine and merely gains the count.
void Merge(std::vector<Replacement>& into, const std::vector<Replacement>& found) {
  for (const Replacement& replacement : found) {
    const auto same = std::find_if(into.begin(), into.end(),
                                   [&](const Replacement& known) { return known.From == replacement.From; });
    if (same == into.end())
      into.push_back(replacement);
    else
      same->Count += replacement.Count;
  }
}

}  // namespace

bool EscapesLeadingHash(std::string_view text) {
  // For \\#1 the first character that is no backslash is at 2 and is "#", so true. #1 gives 0, and
  // backslashes alone or an empty text give npos: both false.
  const std::size_t hash = text.find_first_not_of('\\');
  return hash != 0 && hash != std::string_view::npos && text[hash] == '#';
}

std::string ShortenField(std::string_view text, std::size_t width) {
  constexpr std::string_view Boundaries = " ,;/|([";
  constexpr std::string_view Trailing = " ,;/|([-";
  if (text.size() <= width) return std::string(text);
  // Example: "der Hund, die" at width 10. text[10] is "d", inside a word, so the cut moves back to
  // the blank at 9, leaving "der Hund,", and the loop below drops the comma. At width 8, text[8]
  // is the comma and "der Hund" stays as it is.
  std::size_t end = width;
  // Where the first character left out starts a new word, all before it stays.
  if (Boundaries.find(text[width]) == std::string_view::npos) {
    const std::size_t boundary = text.substr(0, width).find_last_of(Boundaries);
    // A boundary at 0 would leave nothing, so the text is then cut at the width, as for a single
    // long word.
    end = boundary == std::string_view::npos || boundary == 0 ? width : boundary;
  }
  std::string_view kept = text.substr(0, end);
  while (kept.size() > 1 && Trailing.find(kept.back()) != std::string_view::npos) kept.remove_suffix(1);
  return std::string(kept);
}

WordList ConvertPairs(const std::vector<TextPair>& pairs, std::vector<ListError> readerErrors,
                      long existingRecords, DuplicateFilter* duplicates, Fitting fitting) {
  WordList result;
  result.Errors = std::move(readerErrors);
  bool totalReported = false;
  for (const TextPair& text : pairs) {
    WordPair pair;
    pair.Lesson = text.Lesson;
    ListError error;
    // Local to the pair, so a rejected or duplicate pair adds nothing to the totals.
    std::vector<Replacement> replaced;
    long shortened = 0;
    // With Shorten set the width check cannot fail, so what arrives here is an empty or
    // unconvertible field.
    if (!ConvertPair(text, fitting, pair, replaced, shortened, error)) {
      if (!fitting.Skip) {
        // The post-increment counts every skipped pair but stores the first ten: the eleventh
        // compares 10 < 10.
        result.Errors.push_back(std::move(error));
      } else if (result.SkippedPairs++ < 10) {
        result.SkippedFirst.push_back(std::move(error));
      }
      continue;
    }
    // The filter sees the pair converted and already shortened, in the form that would be stored.
    if (duplicates && !duplicates->admit(pair)) {
      ++result.Duplicates;
      continue;
    }
    for (const Replacement& replacement : replaced) result.Replaced += replacement.Count;
    Merge(result.Replacements, replaced);
    result.Shortened += shortened;
    // Past the most a file can hold the import fails anyway: the pairs need
    // not be kept, only checked.
    if (totalReported) continue;
    result.Pairs.push_back(std::move(pair));
    const long total = existingRecords + static_cast<long>(result.Pairs.size());
    if (total > vocab::MaxRecords) {
      totalReported = true;
      result.Errors.push_back({text.Line, "mit dieser Vokabel hätte die Vokabeldatei mehr als " +
                                              std::to_string(vocab::MaxRecords) + " Vokabeln"});
    }
  }
  // Stable, so on the same line the reader's complaints stay ahead of those added here.
  std::stable_sort(result.Errors.begin(), result.Errors.end(),
                   [](const ListError& a, const ListError& b) { return a.Line < b.Line; });
  std::stable_sort(result.Replacements.begin(), result.Replacements.end(),
                   [](const Replacement& a, const Replacement& b) { return a.Count > b.Count; });
  return result;
}

WordList ParseWordList(std::string_view utf8, long existingRecords, DuplicateFilter* duplicates) {
  RecordList list = ReadTsv(utf8, {});
  // Uses the default Fitting: nothing is shortened or skipped, and a misfit becomes an error.
  return ConvertPairs(list.Pairs, std::move(list.Errors), existingRecords, duplicates);
}

}  // namespace vokabel
