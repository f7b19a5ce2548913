#pragma once
// The XML vocabulary documents of the flashcard programs, version 2: any
// number of languages ("identifiers"), each entry with a translation per
// language. The foreign and the German side are chosen by id, locale or name;
// entries without both texts are skipped and counted.
#include "tools/vokabel/record_list.h"

namespace vokabel {

// Whether the text starts as an XML document does, with no tab in its first
// line (which a list line always has).
bool LooksLikeXml(std::string_view text);

RecordList ReadKvtml(std::string_view text, const FormatOptions& options);
// Two identifiers: the foreign one with the locale the options name ("en"
// unless given), then German ("de").
std::string WriteKvtml(const std::vector<TextPair>& pairs, const FormatOptions& options);
std::optional<std::string> RecogniseKvtml(std::string_view text, const ListShape& shape);

// The locale written for the foreign side when none is given.
inline constexpr std::string_view DefaultForeignLocale = "en";

// Whether a language name given on the command line means German.
bool NamesGerman(std::string_view language);

}  // namespace vokabel
