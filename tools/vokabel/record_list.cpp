/*
 * Looks up a list format by name and passes reading and writing on to the functions stored for it.
 * A format is handled as a pointer to its row in one constant table, so whoever holds a ListFormat
 * also holds its reader, writer, endings and help text, and no function here branches on a
 * particular format. Control runs from a name, or from the default row, to a row pointer, and from
 * there through a function pointer into the format's own code. The table never changes at run
 * time, so the pointers stay valid for the whole program.
 */
#include "tools/vokabel/record_list.h"

#include "tools/vokabel/format_anki.h"
#include "tools/vokabel/format_csv.h"
#include "tools/vokabel/format_kvtml.h"
#include "tools/vokabel/format_tsv.h"

namespace vokabel {

namespace {

// The rows keep spans over these arrays, which own nothing, so the arrays must have static storage
// and stand before the table.
constexpr std::string_view TsvEndings[] = {".tsv", ".tab"};
constexpr std::string_view CsvEndings[] = {".csv"};
constexpr std::string_view KvtmlEndings[] = {".kvtml", ".xml"};

// Position and Rank are separate orders. The position decides which row is the default and how the
// names are listed; Rank decides who is asked first in recognition, so kvtml stands last here but
// has rank 0. The designated initialisers must follow the member order of FormatRow.
constexpr FormatRow Formats[] = {
    {.Name = "tsv",
     .Endings = TsvEndings,
     .Recognise = RecogniseTsv,
     .Rank = 2,
     .Read = ReadTsv,
     .Write = WriteTsv,
     .Help = "UTF-8-Text, je Zeile: fremdsprachiges Wort, Tabulator, Übersetzung.\n"
             "Zeilen, die mit # beginnen, und leere Zeilen werden übergangen.\n"
             "Beginnt eine Zeile mit \\ und dann #, fällt das erste \\ weg: \\#1\n"
             "steht für das Wort #1, \\\\#1 für \\#1. Export: so geschrieben;\n"
             "sieht ein Feld wie HTML oder [sound:...] aus, steht die Zeile\n"
             "# vokabel: Text wörtlich, ohne Auszeichnungen davor, damit der\n"
             "Import es so lässt.",
     .IsDelimited = true,
     .ReadsDelimited = false,
     .ReadsDelimitedBySeparator = false,
     .ReadsUnrecognised = false,
     .Unrecognised = {}},
    {.Name = "csv",
     .Endings = CsvEndings,
     .Recognise = RecogniseCsv,
     .Rank = 3,
     .Read = ReadCsv,
     .Write = WriteCsv,
     .Help = "Felder mit ; oder , getrennt (erraten aus der ersten Zeile),\n"
             "in \"...\" auch mit Trennzeichen, Zeilenumbruch (wird ein\n"
             "Leerzeichen) und \"\" für ein \". Weitere Spalten zählen nicht.\n"
             "Export: mit ; und BOM, wie deutsche Tabellenprogramme es lesen.",
     .IsDelimited = true,
     .ReadsDelimited = false,
     .ReadsDelimitedBySeparator = true,
     .ReadsUnrecognised = true,
     .Unrecognised = {}},
    {.Name = "anki",
     .Endings = {},
     .Recognise = RecogniseAnki,
     .Rank = 1,
     .Read = ReadAnki,
     .Write = WriteAnki,
     .Help = "Textexport eines Karteikarten-Programms mit Kopfzeilen wie\n"
             "#separator:Tab, #html:true, #columns:, #tags column:3. Die ersten\n"
             "zwei Spalten, die nicht Notiztyp, Stapel, Schlagwörter oder GUID\n"
             "sind, sind das Paar. HTML wird Text: Tags fallen weg, <br> und\n"
             "Absätze werden \" / \", &amp; &auml; &#228; ... werden Zeichen,\n"
             "[sound:...] und Bilder fallen weg. Eine Tabulator-Liste mit solchen\n"
             "Auszeichnungen wird ohne --format so gelesen (und das gesagt).\n"
             "Export: ohne #columns:, damit die Spalten nach ihrer Reihenfolge\n"
             "zu den Feldern kommen, in jeder Sprache des Programms.",
     .IsDelimited = false,
     .ReadsDelimited = true,
     .ReadsDelimitedBySeparator = false,
     .ReadsUnrecognised = false,
     .Unrecognised = {}},
    {.Name = "kvtml",
     .Endings = KvtmlEndings,
     .Recognise = RecogniseKvtml,
     .Rank = 0,
     .Read = ReadKvtml,
     .Write = WriteKvtml,
     .Help = "KVTML 2 mit beliebig vielen Sprachen. Deutsch ist die Sprache mit\n"
             "Locale oder Name de, German oder Deutsch, die Fremdsprache die erste\n"
             "andere. Einträge, denen ein Text fehlt, werden übergangen und\n"
             "gezählt.\n"
             "Export: zwei Sprachen, die fremde mit --foreign (sonst en), de.\n"
             "Auch KVTML 1 (<e><o>...</o><t>...</t></e>): die Spalten heißen nach\n"
             "ihrem Attribut l, sonst 1, 2, ... (--german 2). Lektionen werden\n"
             "gelesen; der Export schreibt jeden Block als Lektion „Block N“.",
     .IsDelimited = false,
     .ReadsDelimited = false,
     .ReadsDelimitedBySeparator = false,
     .ReadsUnrecognised = false,
     .Unrecognised = "das ist kein XML-Dokument und damit kein KVTML"},
};

}  // namespace

std::span<const FormatRow> ListFormats() { return Formats; }

// Tied to the position: putting another row first changes the default format.
ListFormat OwnFormat() { return &Formats[0]; }

std::string_view FormatName(ListFormat format) { return format->Name; }

// The comparison is exact, so "CSV" or an empty name gives nullopt.
std::optional<ListFormat> FormatFromName(std::string_view name) {
  // Must bind by reference: the address of a copied row would dangle once the loop moves on.
  for (const FormatRow& row : Formats) {
    if (row.Name == name) return &row;
  }
  return std::nullopt;
}

std::string FormatNames(std::string_view lastJoin) {
  std::string names;
  const std::size_t count = std::size(Formats);
  for (std::size_t i = 0; i < count; ++i) {
    // The last name gets the joining word, the others a comma: with four rows, i = 1 and 2 add ",
    // " and i = 3 adds the word between blanks. A single row would get neither.
    if (i > 0) names += i + 1 == count ? " " + std::string(lastJoin) + " " : std::string(", ");
    names += Formats[i].Name;
  }
  return names;
}

// `format` is dereferenced unchecked, so an empty result of FormatFromName has to be dealt with
// before calling.
RecordList ReadList(ListFormat format, std::string_view text, const FormatOptions& options) {
  return format->Read(text, options);
}

std::string WriteList(ListFormat format, const std::vector<TextPair>& pairs, const FormatOptions& options) {
  return format->Write(pairs, options);
}

}  // namespace vokabel
