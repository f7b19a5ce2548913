/*
 * Converts one field character by character into a local buffer, trims it and appends it to the
 * caller's text. The first character that cannot be taken ends the work with a complaint. `out`
 * and `replaced` change only after the whole field has passed, so a rejected field leaves no trace
 * in them.
 */
#include "tools/vokabel/cp437_field.h"

#include "pc/cp437.h"
#include "pc/plain_equivalents.h"

namespace vokabel {

namespace {

using pc::CodePointName;

// Control characters would show as stray symbols on the trainer's screen.
bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

}  // namespace

bool FieldToCp437(std::string_view utf8, std::string_view fieldName, std::string& out, std::string& complaint,
                  long& replaced) {
  std::string field;
  std::size_t pos = 0;
  long equivalents = 0;
  while (pos < utf8.size()) {
    const std::size_t start = pos;
    // Moves `pos` past the character, so that `start` and `pos` enclose its bytes for the message
    // below.
    const char32_t cp = pc::cp437_detail::DecodeUtf8(utf8, pos);
    if (cp == 0xFFFFFFFF) {
      complaint = std::string(fieldName) + " ist kein gültiger UTF-8-Text";
      return false;
    }
    if (IsControl(cp)) {
      complaint = std::string(fieldName) + " enthält das Steuerzeichen " + CodePointName(cp);
      return false;
    }
    const pc::Cp437Spelling spelling = pc::AppendCp437(cp, field);
    if (spelling == pc::Cp437Spelling::None) {
      complaint = std::string(fieldName) + " enthält das Zeichen „" +
                  std::string(utf8.substr(start, pos - start)) + "“ (" + CodePointName(cp) +
                  "), das es in Codepage 437 nicht gibt";
      return false;
    }
    if (spelling == pc::Cp437Spelling::Equivalent) ++equivalents;
  }
  // An equivalent blank (a thin space at an end) is trimmed like any other.
  const std::size_t first = field.find_first_not_of(' ');
  // An empty field, or one of blanks only, appends nothing and still succeeds. For two blanks, abc
  // and a blank, the ends are 2 and 4, and 4 - 2 + 1 = 3 characters are copied.
  if (first != std::string::npos) out.append(field, first, field.find_last_not_of(' ') - first + 1);
  replaced += equivalents;
  return true;
}

}  // namespace vokabel
