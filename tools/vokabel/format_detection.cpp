/*
 * Decides which reader gets a list. DetectByContent tests for the most telling signs first: XML,
 * then a header line, then the tabs counted over the data lines, and last the separators of the
 * first data line. ChooseFormat weighs that finding against the requested format. Without a
 * request the content wins and the file name is asked only when the content is silent; with one, a
 * contradiction becomes a refusal that names the option to use.
 */
#include "tools/vokabel/format_detection.h"

#include <algorithm>
#include <cctype>

#include "tools/vokabel/format_anki.h"
#include "tools/vokabel/format_csv.h"
#include "tools/vokabel/format_kvtml.h"
#include "tools/vokabel/list_lines.h"

namespace vokabel {

namespace {

struct NameEnding {
  std::string_view Ending;
  ListFormat Format;
};
// Compared with the lowered path, so "LISTE.CSV" matches too. An ending only helps when nothing
// was requested and the content gave no format.
constexpr NameEnding NameEndings[] = {{".csv", ListFormat::Csv},
                                      {".kvtml", ListFormat::Kvtml},
                                      {".xml", ListFormat::Kvtml},
                                      {".tsv", ListFormat::Tsv},
                                      {".tab", ListFormat::Tsv}};

std::string Quoted(char c) { return c == '\t' ? std::string("Tabulator") : "„" + std::string(1, c) + "“"; }

std::string ReadWith(ListFormat format) {
  return "lesen Sie sie mit --format " + std::string(FormatName(format));
}

}  // namespace

Detection DetectByContent(std::string_view text) {
  Detection detection;
  if (LooksLikeXml(text)) {
    detection.HasData = true;
    detection.Format = ListFormat::Kvtml;
    detection.LooksLike = "ein XML-Dokument (KVTML)";
    return detection;
  }
  if (StartsWithAnkiHeader(text)) {
    detection.HasData = true;
    detection.Format = ListFormat::Anki;
    // Cut at the first CR or LF, so that the message quotes the header line alone and without its
    // BOM.
    std::string_view first = WithoutBom(text).substr(0, WithoutBom(text).find_first_of("\r\n"));
    detection.LooksLike = "ein Anki-Export (Kopfzeile „" + std::string(first) + "“)";
    return detection;
  }
  std::string_view firstData;
  // Comparing the counters after the walk tells a list where each data line has two or more tabs
  // from one where only some do.
  long dataLines = 0, tabLines = 0, manyTabLines = 0;
  ForEachLine(text, [&](std::string_view line, long) {
    if (line.empty() || line.starts_with('#')) return;
    if (dataLines++ == 0) firstData = line;
    const auto tabs = std::count(line.begin(), line.end(), '\t');
    if (tabs > 0) ++tabLines;
    if (tabs > 1) ++manyTabLines;
  });
  detection.HasData = dataLines > 0;
  if (dataLines == 0) return detection;
  // One data line with fewer than two tabs is enough to make the list a TSV: if three lines have
  // 2, 2 and 1 tabs, manyTabLines is 2 and dataLines is 3.
  if (manyTabLines == dataLines) {
    detection.Format = ListFormat::Anki;
    detection.LooksLike =
        "ein Anki-Export ohne Kopfzeilen (jede Zeile hat mehr als zwei Spalten mit Tabulator)";
  } else if (tabLines > 0) {
    detection.Format = ListFormat::Tsv;
    detection.LooksLike = "eine Tabulator-Liste (Fremdwort, Tabulator, Übersetzung)";
  } else if (const char separator = GuessCsvSeparator(firstData); separator || firstData.starts_with('"')) {
    // A first line that opens with a quote counts as CSV even without a separator outside the
    // quotes. The separator is then 0, and the message leaves it out.
    detection.Format = ListFormat::Csv;
    detection.LooksLike = separator ? "eine CSV-Datei mit " + Quoted(separator) + " als Trennzeichen"
                                    : std::string("eine CSV-Datei");
  }
  return detection;
}

std::optional<ListFormat> FormatByName(std::string_view path) {
  std::string lower(path);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const NameEnding& ending : NameEndings) {
    if (lower.ends_with(ending.Ending)) return ending.Format;
  }
  return std::nullopt;
}

std::variant<ListFormat, std::string> ChooseFormat(std::optional<ListFormat> requested, std::string_view text,
                                                   std::string_view path, const FormatOptions& options) {
  const Detection content = DetectByContent(text);
  const std::string none =
      "vokabel erkennt das Format nicht: keine Zeile enthält einen Tabulator, die erste weder „;“ noch „,“, "
      "und es ist kein XML; geben Sie das Trennzeichen mit --format csv --separator ZEICHEN an";
  if (!requested) {
    if (content.Format) return *content.Format;
    if (!content.HasData) return ListFormat::Tsv;  // nothing to read: any format gives no pairs
    if (const auto byName = FormatByName(path)) return *byName;
    return none;
  }
  const ListFormat chosen = *requested;
  if (!content.Format) {
    // Nothing in the content speaks against the request here. CSV is let through because ReadCsv
    // has its own message for a missing separator, and a separator given by the user settles the
    // matter for the other formats too.
    if (!content.HasData || chosen == ListFormat::Csv || options.Separator) return chosen;
    if (chosen == ListFormat::Kvtml) return "das ist kein XML-Dokument und damit kein KVTML";
    return none;
  }
  const ListFormat seen = *content.Format;
  if (seen == chosen) return chosen;
  // The notes format is delimited text itself, and a CSV may be told its separator.
  const bool delimited = seen == ListFormat::Tsv || seen == ListFormat::Csv;
  // The reverse is not allowed: content seen as a notes export is refused for TSV and CSV, since
  // its meta columns and header lines mean nothing to those readers.
  if (chosen == ListFormat::Anki && delimited) return chosen;
  // Without a given separator, a list seen as TSV is refused as CSV.
  if (chosen == ListFormat::Csv && delimited && options.Separator) return chosen;
  return "die Liste sieht aus wie " + content.LooksLike + " und nicht wie --format " +
         std::string(FormatName(chosen)) + "; " + ReadWith(seen);
}

}  // namespace vokabel
