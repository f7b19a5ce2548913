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

// What is left of a line while it is being wrapped: a hanging indent of
// blanks, then the line's cells from `from` on. Looking through the original
// cells instead of copying each rest keeps long lines in narrow windows cheap.
struct Rest {
  const Cells* cells;
  int hanging = 0;
  int from = 0;

  int size() const { return hanging + cells->size() - from; }
  char ch(int i) const { return i < hanging ? ' ' : cells->text[from + i - hanging]; }
  int link(int i) const { return i < hanging ? NoLink : cells->link[from + i - hanging]; }
  int firstNonBlank() const {
    int i = 0;
    while (i < size() && ch(i) == ' ') ++i;
    return i;
  }
  int linkStart(int col) const {
    while (col > 0 && link(col - 1) == link(col)) --col;
    return col;
  }
  Cells take(int count) const {
    Cells part;
    for (int i = 0; i < count; ++i) part.put(ch(i), link(i));
    return part;
  }
};

// Breaks a line at the last blank or hyphen that fits, never inside a link,
// and continues it under its own indent.
void Wrap(const Cells& cells, int width, std::size_t limit, std::vector<Cells>& out) {
  Rest line{&cells};
  while (out.size() < limit) {
    const int length = line.size();
    if (length <= width) break;
    const int indent = line.firstNonBlank();
    if (indent == length) {
      out.push_back(line.take(width));
      return;
    }
    int breakAt = -1;
    int found = -1;
    for (int i = width; i > indent; --i) {
      if (line.ch(i) == ' ') {
        breakAt = i;
      } else if (line.ch(i) == '-' && i + 1 <= width) {
        breakAt = i + 1;
      } else {
        continue;
      }
      found = i;
      break;
    }
    if (found >= 0 && line.link(found) != NoLink) {
      const int start = line.linkStart(found);
      breakAt = start > indent ? start : -1;
    }
    if (breakAt < 0) {
      breakAt = width;
      // A link longer than the room left after the indent has to be cut.
      if (line.link(width) != NoLink && line.link(width - 1) == line.link(width)) {
        const int start = line.linkStart(width);
        if (start > indent) breakAt = start;
      }
    }
    out.push_back(line.take(breakAt));
    int rest = breakAt;
    while (rest < length && line.ch(rest) == ' ' && line.link(rest) == NoLink) ++rest;
    if (rest == length) return;
    // The hanging blanks are blanks without a link, so the rest always starts
    // past them. Indent deeper than the window would never shorten the line.
    line = Rest{&cells, indent < width ? indent : 0, line.from + rest - line.hanging};
  }
  if (out.size() < limit) out.push_back(line.take(line.size()));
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
    if (parsed.keep)
      cells.push_back(std::move(parsed.cells));
    else
      Wrap(parsed.cells, width, limit, cells);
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
