/*
 * Dispatches work on a list through one table that ties each format to its name, reader and
 * writer. EntryFor finds the row by enum value, FormatFromName by name. A new format needs a row
 * here.
 */
#include "tools/vokabel/record_list.h"

#include "tools/vokabel/format_anki.h"
#include "tools/vokabel/format_csv.h"
#include "tools/vokabel/format_kvtml.h"
#include "tools/vokabel/format_tsv.h"

namespace vokabel {

namespace {

struct FormatEntry {
  ListFormat Format;
  std::string_view Name;
  RecordList (*Read)(std::string_view, const FormatOptions&);
  std::string (*Write)(const std::vector<TextPair>&, const FormatOptions&);
};

constexpr FormatEntry Formats[] = {
    {ListFormat::Tsv, "tsv", ReadTsv, WriteTsv},
    {ListFormat::Csv, "csv", ReadCsv, WriteCsv},
    {ListFormat::Anki, "anki", ReadAnki, WriteAnki},
    {ListFormat::Kvtml, "kvtml", ReadKvtml, WriteKvtml},
};

const FormatEntry& EntryFor(ListFormat format) {
  for (const FormatEntry& entry : Formats) {
    if (entry.Format == format) return entry;
  }
  // A format without a row falls back to the first one, tsv, so the order of the table matters
  // here.
  return Formats[0];
}

}  // namespace

std::string_view FormatName(ListFormat format) { return EntryFor(format).Name; }

// Case counts: "CSV" gives nullopt.
std::optional<ListFormat> FormatFromName(std::string_view name) {
  for (const FormatEntry& entry : Formats) {
    if (entry.Name == name) return entry.Format;
  }
  return std::nullopt;
}

RecordList ReadList(ListFormat format, std::string_view text, const FormatOptions& options) {
  return EntryFor(format).Read(text, options);
}

std::string WriteList(ListFormat format, const std::vector<TextPair>& pairs, const FormatOptions& options) {
  return EntryFor(format).Write(pairs, options);
}

}  // namespace vokabel
