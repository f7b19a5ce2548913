#pragma once
// The programs' upper-case rule, used wherever they compare without regard to
// case (search terms, help topics, directory names, hot-key letters): a to z
// and the seven accented lower-case letters of code page 437 that have an
// upper-case twin (ä ö ü é ñ å ç). Every other byte stays as it is.
#include <array>
#include <string>
#include <string_view>

namespace pc {

namespace upper_case_detail {
constexpr std::array<unsigned char, 256> MakeTable() {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i);
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<unsigned char>(c - 'a' + 'A');
  constexpr unsigned char pairs[][2] = {{0x84, 0x8E}, {0x94, 0x99}, {0x81, 0x9A}, {0x82, 0x90},
                                        {0xA4, 0xA5}, {0x86, 0x8F}, {0x87, 0x80}};
  for (const auto& pair : pairs) table[pair[0]] = pair[1];
  return table;
}
}  // namespace upper_case_detail

// One lookup per byte: the search runs it over every record of the file.
inline constexpr std::array<unsigned char, 256> UpperCaseTable = upper_case_detail::MakeTable();

constexpr unsigned char UpperCase437(unsigned char c) { return UpperCaseTable[c]; }

inline std::string UpperCase437(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(UpperCaseTable[static_cast<unsigned char>(c)]);
  return out;
}

}  // namespace pc
