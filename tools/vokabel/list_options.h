#pragma once
// The options of `vokabel import` and `vokabel export` that choose and shape
// a list format.
#include <optional>
#include <string>
#include <vector>

#include "tools/vokabel/record_list.h"
#include "tools/vokabel/text_decoding.h"

namespace vokabel {

struct ListOptions {
  std::optional<ListFormat> Format;  // empty: recognise it (import only)
  FormatOptions Shape;
  Encoding ListEncoding = Encoding::Utf8;  // import: how the list's bytes are read
  bool AllowDuplicates = false;            // import: append pairs the file already holds
  Fitting Fit;                             // import: --kuerzen, --ueberspringen
  std::optional<std::string> Lesson;       // import: --lektion NAME, only that lesson
  std::optional<std::string> Collection;   // --sammlung NAME in place of the vocabulary file
  std::vector<std::string> Files;          // the arguments that are no options
  std::string Problem;                     // German; set when the options are wrong
};

// `args` after the command word; `forImport` says which options apply.
ListOptions ParseListOptions(const std::vector<std::string>& args, bool forImport);

}  // namespace vokabel
