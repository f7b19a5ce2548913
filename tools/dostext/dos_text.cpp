#include "tools/dostext/dos_text.h"

#include "pc/cp437.h"
#include "tools/text_lines/text_lines.h"

namespace dostext {

namespace {

using pc::CodePointName;

// One line in code page 437; what it cannot hold, or a line too wide, goes
// to errors with its number.
std::string ConvertLine(std::string_view line, long lineNumber, std::vector<TextError>& errors) {
  std::string converted;
  int columns = 0;
  bool bad = false;
  std::size_t pos = 0;
  while (pos < line.size() && !bad) {
    const std::size_t start = pos;
    const char32_t cp = pc::cp437_detail::DecodeUtf8(line, pos);
    if (cp == 0xFFFFFFFF) {
      errors.push_back({lineNumber, "kein gültiger UTF-8-Text"});
      bad = true;
    } else if (cp == U'\f') {
      converted += '\f';
    } else if (cp < 0x20 || cp == 0x7F) {
      // Tabs and other controls print differently on every device.
      errors.push_back({lineNumber, "Steuerzeichen " + CodePointName(cp)});
      bad = true;
    } else if (const auto byte = pc::UnicodeToCp437(cp)) {
      converted += static_cast<char>(*byte);
      ++columns;
    } else {
      errors.push_back({lineNumber, "das Zeichen „" + std::string(line.substr(start, pos - start)) + "“ (" +
                                        CodePointName(cp) + ") gibt es in Codepage 437 nicht"});
      bad = true;
    }
  }
  if (!bad && columns > MaxColumns) {
    errors.push_back({lineNumber, "die Zeile ist " + std::to_string(columns) +
                                      " Spalten breit, erlaubt sind " + std::to_string(MaxColumns)});
  }
  return converted;
}

}  // namespace

DosText ConvertToDosText(std::string_view utf8, long maxLines, long maxPageLines) {
  DosText result;
  // The page being filled: where it began and how many lines it has.
  long pageStart = 1;
  long pageLines = 0;
  const auto checkPage = [&] {
    if (maxPageLines > 0 && pageLines > maxPageLines) {
      result.Errors.push_back({pageStart, "die Seite, die hier beginnt, hat " + std::to_string(pageLines) +
                                              " Zeilen, auf ein Blatt passen " +
                                              std::to_string(maxPageLines) +
                                              "; teilen Sie sie mit einem Seitenvorschub"});
    }
  };
  const long lineCount = text_lines::ForEachLine(utf8, [&](std::string_view line, long lineNumber) {
    // A line with a form feed is the first line of a new sheet.
    if (line.find('\f') != std::string_view::npos) {
      checkPage();
      pageStart = lineNumber;
      pageLines = 0;
    }
    ++pageLines;

    const std::string converted = ConvertLine(line, lineNumber, result.Errors);
    result.Bytes += converted;
    result.Bytes += "\r\n";
  });
  checkPage();
  if (maxLines > 0 && lineCount > maxLines) {
    result.Errors.push_back({0, "der Text hat " + std::to_string(lineCount) + " Zeilen, erlaubt sind " +
                                    std::to_string(maxLines)});
  }
  return result;
}

}  // namespace dostext
