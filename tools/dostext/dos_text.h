#pragma once
// Turning a UTF-8 document source into the text file that ships: code page
// 437, CR LF line ends, form feeds kept, no line wider than the printer and
// the viewer can show.
#include <string>
#include <string_view>
#include <vector>

namespace dostext {

constexpr int MaxColumns = 78;

struct TextError {
  long Line = 0;  // 1-based; 0 for a complaint about the whole text
  std::string Message;
};

struct DosText {
  std::string Bytes;  // cp437 with CR LF; the last line ends with CR LF too
  std::vector<TextError> Errors;
};

// `maxLines` 0 means no limit. A form feed takes no column and starts a new
// sheet; `maxPageLines` (0: no limit) is how many lines fit on one sheet.
DosText ConvertToDosText(std::string_view utf8, long maxLines = 0, long maxPageLines = 0);

}  // namespace dostext
