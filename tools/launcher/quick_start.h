#pragma once

#include <string_view>

namespace launcher {

// The quick start for `lexikant --kurz`: the manual's first page, in UTF-8,
// taken from the manual's source when the launcher is built.
std::string_view QuickStart();

}  // namespace launcher
