// libFuzzer target for the help-file reader and the page layout: any bytes as
// a help file must neither crash, read out of bounds nor hang, and what comes
// back must keep the bounds the help window relies on.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tui/help_file.h"
#include "tui/help_layout.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckLayout(const std::vector<std::string>& records, int width, int limit) {
  const tui::HelpLayout layout = tui::LayoutHelpPage(records, width, limit);
  Require(static_cast<int>(layout.lines.size()) <= std::max(limit, 0));
  for (const tui::HelpLink& link : layout.links) {
    Require(link.line >= 0 && link.line < static_cast<int>(layout.lines.size()));
    Require(link.length > 0 && link.col >= 0);
    Require(link.col + link.length <= static_cast<int>(layout.lines[link.line].size()));
  }
}

void CheckPage(const tui::HelpFile& file, std::int64_t at) {
  constexpr int WindowLines = 16;
  const int limit = tui::HelpLineLimit(file.header().maxPageLines, WindowLines);
  const auto page = file.ReadPage(at, limit);
  if (!page) return;
  Require(static_cast<int>(page->lines.size()) <= limit);
  for (const std::string& line : page->lines)
    Require(static_cast<int>(line.size()) <= file.header().maxLineBytes);
  CheckLayout(page->lines, 60, limit);
  CheckLayout(page->lines, 76, limit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // The bytes as the records of a page, at a width the first byte picks.
  std::vector<std::string> records;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == '\n') {
      records.push_back(bytes.substr(start, i - start));
      start = i + 1;
    }
  }
  CheckLayout(records, size ? data[0] % 90 : 1, 200);

  // The bytes as a help file.
  auto file = tui::HelpFile::Open(std::make_unique<tui::MemoryHelpSource>(bytes));
  if (!file) return 0;
  for (const char* topic : {"Lernen", " virus ", "", "..", "ZZZZ"}) file->FindTopic(topic);
  if (size > 4) file->FindTopic(bytes.substr(size - 4));
  CheckPage(*file, file->PageOf("gibt es nicht"));
  CheckPage(*file, file->header().contentsPageAt);
  CheckPage(*file, file->header().indexPageAt);
  // F10 through the file, as far as a reader would go.
  std::optional<std::int64_t> at = file->FirstPageAt();
  for (int step = 0; at && step < 64; ++step) {
    CheckPage(*file, *at);
    const auto page = file->ReadPage(*at, 64);
    at = page ? file->FollowingPage(*page) : std::nullopt;
  }
  return 0;
}
