#include "tui/help_layout.h"

#include <algorithm>

#include "tui/help_format.h"

namespace tui {

namespace {

constexpr int NoLink = -1;

// Lines that start with these frame pieces are drawings and keep their shape.
constexpr std::string_view KeptFrameStarts{"\xB3\xBA\xC0\xDA\xC3\xCC"};
constexpr char KeptAsWritten = ',';

// A line as cells: each column's character and the link it belongs to.
struct Cells {
  std::string text;
  std::vector<int> link;

  void put(char c, int id) {
    text += c;
    link.push_back(id);
  }
  int size() const { return static_cast<int>(text.size()); }
  Cells slice(int from, int to) const {
    Cells part;
    part.text = text.substr(from, to - from);
    part.link.assign(link.begin() + from, link.begin() + to);
    return part;
  }
  int linkStart(int col) const {
    while (col > 0 && link[col - 1] == link[col]) --col;
    return col;
  }
  int firstNonBlank() const {
    const auto at = text.find_first_not_of(' ');
    return at == std::string::npos ? size() : static_cast<int>(at);
  }
};

struct ParsedRecord {
  Cells cells;
  bool keep = false;  // never wrapped
};

ParsedRecord Parse(std::string_view record, std::vector<std::string>& topics) {
  ParsedRecord parsed;
  Cells& cells = parsed.cells;
  const auto put = [&](char c, int id) {
    if (c != help::Tab) return cells.put(c, id);
    do cells.put(' ', id);
    while (cells.size() % help::TabWidth != 0);
  };
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (record[i] != help::LinkMark) {
      put(record[i], NoLink);
      continue;
    }
    if (i + 1 >= record.size()) break;
    const std::size_t start = i + 2;
    const std::size_t end = std::min(record.size(), start + static_cast<unsigned char>(record[i + 1]));
    i = end - 1;
    if (end <= start) continue;
    const int id = static_cast<int>(topics.size());
    topics.emplace_back(record.substr(start, end - start));
    for (std::size_t j = start; j < end; ++j) put(record[j], id);
  }
  const int first = cells.firstNonBlank();
  if (first < cells.size() && cells.link[first] == NoLink) {
    if (cells.text[first] == KeptAsWritten) {
      cells.text[first] = ' ';
      parsed.keep = true;
    } else if (KeptFrameStarts.find(cells.text[first]) != std::string_view::npos) {
      parsed.keep = true;
    }
  }
  return parsed;
}

// Breaks a line at the last blank or hyphen that fits, never inside a link,
// and continues it under its own indent.
void Wrap(Cells line, int width, std::size_t limit, std::vector<Cells>& out) {
  while (out.size() < limit) {
    const int length = line.size();
    if (length <= width) break;
    const int indent = line.firstNonBlank();
    if (indent == length) {
      line = line.slice(0, width);
      break;
    }
    int breakAt = -1;
    int found = -1;
    for (int i = width; i > indent; --i) {
      if (line.text[i] == ' ') {
        breakAt = i;
      } else if (line.text[i] == '-' && i + 1 <= width) {
        breakAt = i + 1;
      } else {
        continue;
      }
      found = i;
      break;
    }
    if (found >= 0 && line.link[found] != NoLink) {
      const int start = line.linkStart(found);
      breakAt = start > indent ? start : -1;
    }
    if (breakAt < 0) {
      breakAt = width;
      // A link longer than the room left after the indent has to be cut.
      if (line.link[width] != NoLink && line.link[width - 1] == line.link[width]) {
        const int start = line.linkStart(width);
        if (start > indent) breakAt = start;
      }
    }
    out.push_back(line.slice(0, breakAt));
    int rest = breakAt;
    while (rest < length && line.text[rest] == ' ' && line.link[rest] == NoLink) ++rest;
    if (rest == length) return;
    // Indent deeper than the window would never shorten the line.
    const int hanging = indent < width ? indent : 0;
    Cells next;
    for (int i = 0; i < hanging; ++i) next.put(' ', NoLink);
    const Cells tail = line.slice(rest, length);
    next.text += tail.text;
    next.link.insert(next.link.end(), tail.link.begin(), tail.link.end());
    line = std::move(next);
  }
  if (out.size() < limit) out.push_back(std::move(line));
}

}  // namespace

int HelpLineLimit(int maxPageLines, int windowLines) {
  return 2 * std::max(maxPageLines, 0) + std::max(windowLines, 0);
}

HelpLayout LayoutHelpPage(const std::vector<std::string>& records, int width, int lineLimit) {
  width = std::max(width, 1);
  const std::size_t limit = static_cast<std::size_t>(std::max(lineLimit, 0));
  std::vector<std::string> topics;
  std::vector<Cells> cells;
  for (const std::string& record : records) {
    if (cells.size() >= limit) break;
    ParsedRecord parsed = Parse(record, topics);
    if (parsed.keep) cells.push_back(std::move(parsed.cells));
    else Wrap(std::move(parsed.cells), width, limit, cells);
  }

  HelpLayout layout;
  for (std::size_t row = 0; row < cells.size(); ++row) {
    const Cells& line = cells[row];
    for (int col = 0; col < line.size();) {
      const int id = line.link[col];
      int end = col + 1;
      while (end < line.size() && line.link[end] == id) ++end;
      if (id != NoLink) layout.links.push_back({static_cast<int>(row), col, end - col, topics[id]});
      col = end;
    }
    layout.lines.push_back(line.text);
  }
  return layout;
}

}  // namespace tui
