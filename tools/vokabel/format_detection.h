#pragma once
// Which format a list is in: recognised from its content, and from its name
// where the content cannot tell. A list that looks like another format than
// the one asked for is refused with one message that says so, instead of one
// complaint per line.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "tools/vokabel/record_list.h"

namespace vokabel {

struct Detection {
  std::optional<ListFormat> Format;  // empty: the content does not tell
  std::string LooksLike;             // German, "eine CSV-Datei mit „;“ als Trennzeichen"
  bool HasData = false;              // a line that is neither empty nor a comment
};

Detection DetectByContent(std::string_view text);
std::optional<ListFormat> FormatByName(std::string_view path);

// The format to read `text` with: `requested`, or recognised when empty.
// A string is the refusal (German, without the file name).
std::variant<ListFormat, std::string> ChooseFormat(std::optional<ListFormat> requested, std::string_view text,
                                                   std::string_view path, const FormatOptions& options);

}  // namespace vokabel
