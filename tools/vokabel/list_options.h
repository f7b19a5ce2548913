#pragma once
// The options of `vokabel import` and `vokabel export` that choose and shape
// a list format.
#include <optional>
#include <string>
#include <vector>

#include "tools/vokabel/record_list.h"

namespace vokabel {

struct ListOptions {
  std::optional<ListFormat> Format;  // empty: recognise it (import only)
  FormatOptions Shape;
  std::vector<std::string> Files;    // the arguments that are no options
  std::string Problem;               // German; set when the options are wrong
};

// `args` after the command word; `forImport` says which options apply.
ListOptions ParseListOptions(const std::vector<std::string>& args, bool forImport);

}  // namespace vokabel
