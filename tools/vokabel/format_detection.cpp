/*
 * Decides which row of ListFormats() reads a list. One pass over the lines sums up their shape,
 * then the formats are asked in rank order whether they recognise the text, and the first yes
 * wins. ChooseFormat weighs that answer against the requested format; the file name counts only
 * when nothing was requested and the content has data that no format recognises. A refusal comes
 * back as German text in the variant.
 */
#include "tools/vokabel/format_detection.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "tools/vokabel/list_lines.h"

namespace vokabel {

namespace {

// Empty lines and comments count for nothing: a comment, a line with one tab and a line with two
// give DataLines 2, TabLines 2 and ManyTabLines 1.
ListShape ShapeOf(std::string_view text) {
  ListShape shape;
  ForEachLine(text, [&](std::string_view line, long) {
    if (line.empty() || line.starts_with('#')) return;
    if (shape.DataLines++ == 0) shape.FirstData = line;
    const auto tabs = std::count(line.begin(), line.end(), '\t');
    if (tabs > 0) ++shape.TabLines;
    if (tabs > 1) ++shape.ManyTabLines;
  });
  return shape;
}

std::string ReadWith(ListFormat format) {
  return "lesen Sie sie mit --format " + std::string(FormatName(format));
}

}  // namespace

Detection DetectByContent(std::string_view text) {
  Detection detection;
  const ListShape shape = ShapeOf(text);
  std::vector<ListFormat> byRank;
  for (const FormatRow& row : ListFormats()) byRank.push_back(&row);
  // The sort is stable, so rows of equal rank are asked in table order.
  std::stable_sort(byRank.begin(), byRank.end(),
                   [](ListFormat a, ListFormat b) { return a->Rank < b->Rank; });
  for (const ListFormat format : byRank) {
    if (std::optional<std::string> looksLike = format->Recognise(text, shape)) {
      detection.Format = format;
      detection.LooksLike = std::move(*looksLike);
      detection.HasData = true;
      return detection;
    }
  }
  detection.HasData = shape.DataLines > 0;
  return detection;
}

std::optional<ListFormat> FormatByName(std::string_view path) {
  // Only the path is lowered, so "Liste.CSV" matches the ending ".csv", but an ending with a
  // capital in the table would match nothing.
  std::string lower(path);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const FormatRow& row : ListFormats()) {
    for (const std::string_view ending : row.Endings) {
      if (lower.ends_with(ending)) return &row;
    }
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
    if (!content.HasData) return OwnFormat();  // nothing to read: any format gives no pairs
    if (const auto byName = FormatByName(path)) return *byName;
    return none;
  }
  const ListFormat chosen = *requested;
  if (!content.Format) {
    // When there is data that nothing recognises, the request stands only if its format takes such
    // text or a separator was given. Otherwise the format's own refusal goes before the general
    // one.
    if (!content.HasData || chosen->ReadsUnrecognised || options.Separator) return chosen;
    if (!chosen->Unrecognised.empty()) return std::string(chosen->Unrecognised);
    return none;
  }
  const ListFormat seen = *content.Format;
  if (seen == chosen) return chosen;
  // The notes format is delimited text itself, and a CSV may be told its separator.
  if (seen->IsDelimited &&
      (chosen->ReadsDelimited || (chosen->ReadsDelimitedBySeparator && options.Separator)))
    return chosen;
  return "die Liste sieht aus wie " + content.LooksLike + " und nicht wie --format " +
         std::string(FormatName(chosen)) + "; " + ReadWith(seen);
}

}  // namespace vokabel
