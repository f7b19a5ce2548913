#pragma once
// The layout of a help file, shared by the help window's reader and the help
// compiler, so both sides take every position and mark from one place.
// Numbers are little-endian, 16-bit values signed, positions absolute byte
// offsets from the start of the whole file.
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/upper_case.h"

namespace tui::help {

inline constexpr std::string_view Signature{"\x6B\x78\xFE\x73", 4};
inline constexpr std::int16_t Version = 258;
inline constexpr int HeaderSize = 50;

// Offsets of the header fields the reader uses; every other byte is written
// as zero and ignored.
inline constexpr int VersionAt = 5;
inline constexpr int MaxLineBytesAt = 7;
inline constexpr int TopicCountAt = 9;
inline constexpr int NameTableAtAt = 11;
inline constexpr int PageTableAtAt = 15;
inline constexpr int NameWidthAt = 19;
inline constexpr int ContentsPageAtAt = 21;
inline constexpr int IndexPageAtAt = 25;
inline constexpr int TitleModeAt = 35;
inline constexpr int MaxPageLinesAt = 41;

// A help file appended to a program: the program's first bytes, and the
// header position in the file's last four bytes.
inline constexpr std::string_view ProgramMark{"MZ", 2};
inline constexpr int TrailerSize = 4;

// Inside a text record: a link is LinkMark, its length and its text.
inline constexpr char LinkMark = '\0';
inline constexpr int MaxLinkBytes = 255;
inline constexpr char Tab = '\t';
inline constexpr int TabWidth = 8;

// A topic table up to this size is kept in memory; larger ones are read from
// the file entry by entry.
inline constexpr std::int64_t NameTableCacheLimit = 32000;

// F10 goes on only while the following page starts more than this many bytes
// before the topic table.
inline constexpr int FollowingPageMargin = 5;

// Topic names are stored, and looked up, in this form: upper case by the
// programs' rule (a-z and the seven cp437 letters with an upper-case twin),
// without surrounding blanks.
inline char UpperCaseByte(char c) {
  return static_cast<char>(pc::UpperCase437(static_cast<unsigned char>(c)));
}

inline std::string TopicKey(std::string_view topic) {
  const auto first = topic.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = topic.find_last_not_of(' ');
  std::string key(topic.substr(first, last - first + 1));
  for (char& c : key) c = UpperCaseByte(c);
  return key;
}

}  // namespace tui::help
