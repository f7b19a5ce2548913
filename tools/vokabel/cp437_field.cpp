/*
 * Converts one UTF-8 field to Codepage 437 bytes. The text is composed first, then decoded
 * character by character into a local buffer, trimmed of blanks and appended to the caller's
 * output. Replacements are tallied locally and merged into the caller's list at the very end, so a
 * refused field leaves both untouched and sets just the complaint.
 */
#include "tools/vokabel/cp437_field.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

#include "pc/cp437.h"
#include "pc/plain_equivalents.h"

namespace vokabel {

namespace {

using pc::CodePointName;

// Control characters would show as stray symbols on the trainer's screen.
bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

constexpr char32_t SpacingDiaeresis = 0xA8;
constexpr std::string_view UmlautMark = "\"";

// The field in NFC; as it is when it is no valid UTF-8, which the caller
// then says.
std::string Composed(std::string_view utf8) {
  utf8proc_uint8_t* composed = nullptr;
  // Without composing, a "u" followed by U+0308 would be looked up as two characters; composed, it
  // is the single U+00FC.
  const utf8proc_ssize_t length = utf8proc_map(
      reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()), static_cast<utf8proc_ssize_t>(utf8.size()),
      &composed, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  // utf8proc allocates the result with malloc, so it must go back through free, on the early
  // return too.
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(composed, &std::free);
  if (length < 0 || composed == nullptr) return std::string(utf8);
  return std::string(reinterpret_cast<const char*>(composed), static_cast<std::size_t>(length));
}

// Entries are matched by `from` alone; a repeat raises the count and keeps the first `to` and
// line.
void Count(std::vector<Replacement>& replacements, std::string_view from, std::string_view to, long line) {
  for (Replacement& replacement : replacements) {
    if (replacement.From == from) {
      ++replacement.Count;
      return;
    }
  }
  replacements.push_back({std::string(from), std::string(to), 1, line});
}

}  // namespace

bool FieldToCp437(std::string_view original, std::string_view fieldName, std::string& out,
                  std::string& complaint, std::vector<Replacement>& replacements, long line) {
  const std::string utf8 = Composed(original);
  std::string field;
  std::size_t pos = 0;
  std::vector<Replacement> found;
  while (pos < utf8.size()) {
    const std::size_t start = pos;
    const char32_t cp = pc::cp437_detail::DecodeUtf8(utf8, pos);
    const std::string_view character = std::string_view(utf8).substr(start, pos - start);
    if (cp == 0xFFFFFFFF) {
      complaint = std::string(fieldName) + " ist kein gültiger UTF-8-Text";
      return false;
    }
    if (IsControl(cp)) {
      complaint = std::string(fieldName) + " enthält das Steuerzeichen " + CodePointName(cp);
      return false;
    }
    // Handled before the Codepage 437 lookup, so the mark is written and counted here.
    if (cp == SpacingDiaeresis) {
      field += UmlautMark;
      Count(found, character, UmlautMark, line);
      continue;
    }
    const pc::Cp437Spelling spelling = pc::AppendCp437(cp, field);
    if (spelling == pc::Cp437Spelling::None) {
      complaint = std::string(fieldName) + " enthält das Zeichen „" + std::string(character) + "“ (" +
                  CodePointName(cp) + "), das es in Codepage 437 nicht gibt";
      return false;
    }
    if (spelling == pc::Cp437Spelling::Equivalent)
      Count(found, character, pc::PlainEquivalentOf(cp).value_or(""), line);
  }
  // An equivalent blank (a thin space at an end) is trimmed like any other.
  const std::size_t first = field.find_first_not_of(' ');
  // For "  ab " first is 2 and the last non-blank 3, so 2 bytes are appended. A blank or empty
  // field appends nothing and still succeeds.
  if (first != std::string::npos) out.append(field, first, field.find_last_not_of(' ') - first + 1);
  // Count adds one per call, hence the inner loop: a tally of 3 takes three calls.
  for (const Replacement& replacement : found) {
    for (long i = 0; i < replacement.Count; ++i) Count(replacements, replacement.From, replacement.To, line);
  }
  return true;
}

}  // namespace vokabel
