#pragma once
// The program icon: a 32 x 32 picture in the 16 colours of the PC, drawn as
// text (one character per pixel) and written as an icon file.
#include <string>
#include <string_view>
#include <vector>

namespace icon {

constexpr int IconSize = 32;

struct IconFile {
  std::string Bytes;                // the whole .ico file
  std::vector<std::string> Errors;  // German; Bytes is empty when there are any
};

// `picture`: 32 lines of 32 characters; "0" to "9" and "a" to "f" pick a
// colour of the PC palette, "." is transparent. Lines starting with "#" are
// comments.
IconFile MakeIcon(std::string_view picture);

}  // namespace icon
