#pragma once
// Builds help files byte by byte, so reader tests do not rest on the
// compiler and can write exactly the faults they need.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tui/help_format.h"

namespace helptest {

inline void Put16(std::string& out, std::size_t at, int value) {
  out[at] = static_cast<char>(value & 0xFF);
  out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

inline void Put32(std::string& out, std::size_t at, std::int64_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::string Record(std::string_view text) {
  std::string out(2, '\0');
  Put16(out, 0, static_cast<int>(text.size()));
  return out + std::string(text);
}

inline std::string EndMarker() { return std::string("\xFF\xFF", 2); }

// A help source page of 61 lines: a link in line 25 (index 24) and another in
// the last one, for the tests of scrolling and of links out of view.
inline std::string LongPage() {
  std::string page = "@topic Lang\n";
  for (int i = 1; i <= 60; ++i)
    page += (i == 25 ? std::string("Mitte: {Liste}") : "Zeile " + std::to_string(i)) + "\n";
  return page + "Am Ende: {Lernen}\n";
}

inline std::string Link(std::string_view text) {
  return std::string(1, '\0') + static_cast<char>(text.size()) + std::string(text);
}

// A page of records ending in the end marker.
inline std::string Page(const std::vector<std::string>& records) {
  std::string out;
  for (const auto& r : records) out += Record(r);
  return out + EndMarker();
}

struct Topic {
  std::string name;  // stored as given (upper case expected)
  int page = 0;      // index into HelpImage::pages
};

// header at `at` (preceded by `prefix`), pages, name table, page table.
struct HelpImage {
  std::string prefix;  // e.g. a program starting with "MZ"
  std::vector<std::string> pages;
  std::vector<Topic> topics;  // written in this order (sorted or not)
  int contentsPage = -1;
  int indexPage = -1;
  int titleMode = 0;
  int version = tui::help::Version;
  int maxLineBytes = 255;
  int maxPageLines = 50;
  bool appendTrailer = false;  // header position in the last four bytes

  // Filled by build():
  std::vector<std::int64_t> pageAt;
  std::int64_t headerAt = 0, nameTableAt = 0, pageTableAt = 0;

  std::string build() {
    std::string out = prefix;
    headerAt = static_cast<std::int64_t>(out.size());
    out.append(tui::help::HeaderSize, '\0');
    pageAt.clear();
    for (const auto& p : pages) {
      pageAt.push_back(static_cast<std::int64_t>(out.size()));
      out += p;
    }
    std::size_t width = 0;
    for (const auto& t : topics) width = std::max(width, t.name.size());
    nameTableAt = static_cast<std::int64_t>(out.size());
    for (const auto& t : topics) out += t.name + std::string(width - t.name.size(), ' ');
    pageTableAt = static_cast<std::int64_t>(out.size());
    for (const auto& t : topics) {
      out.append(4, '\0');
      Put32(out, out.size() - 4, pageAt.at(t.page));
    }
    const auto h = static_cast<std::size_t>(headerAt);
    out.replace(h, 4, tui::help::Signature);
    Put16(out, h + tui::help::VersionAt, version);
    Put16(out, h + tui::help::MaxLineBytesAt, maxLineBytes);
    Put16(out, h + tui::help::TopicCountAt, static_cast<int>(topics.size()));
    Put32(out, h + tui::help::NameTableAtAt, nameTableAt);
    Put32(out, h + tui::help::PageTableAtAt, pageTableAt);
    Put16(out, h + tui::help::NameWidthAt, static_cast<int>(width));
    Put32(out, h + tui::help::ContentsPageAtAt, contentsPage < 0 ? 0 : pageAt.at(contentsPage));
    Put32(out, h + tui::help::IndexPageAtAt, indexPage < 0 ? 0 : pageAt.at(indexPage));
    Put16(out, h + tui::help::TitleModeAt, titleMode);
    Put16(out, h + tui::help::MaxPageLinesAt, maxPageLines);
    if (appendTrailer) {
      out.append(4, '\0');
      Put32(out, out.size() - 4, headerAt);
    }
    return out;
  }
};

}  // namespace helptest
