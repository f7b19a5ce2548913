#pragma once
// How the text records of a help page are laid out for a window's text
// width: tab stops, the lines kept as written, wrapping with a hanging
// indent, and the links inside the lines.
#include <string>
#include <string_view>
#include <vector>

namespace tui {

struct HelpLink {
  int line = 0;  // index into HelpLayout::lines
  int col = 0;   // 0-based column in that line
  int length = 0;
  std::string topic;  // the link text, which names the target topic
  friend bool operator==(const HelpLink&, const HelpLink&) = default;
};

struct HelpLayout {
  std::vector<std::string> lines;  // characters only, tabs expanded
  std::vector<HelpLink> links;     // in reading order
};

// Lines a page may show after wrapping: twice what the file allows per page
// plus one window full.
int HelpLineLimit(int maxPageLines, int windowLines);

// Lays out the records for a text width of `width` columns, keeping at most
// lineLimit lines.
HelpLayout LayoutHelpPage(const std::vector<std::string>& records, int width, int lineLimit);

}  // namespace tui
