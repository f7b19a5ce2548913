// libFuzzer target for the help compiler: any bytes as a help source either
// are refused with a source error or compile into a help file that the help
// window's reader opens, finds every topic in, and reads back page by page as
// the source gave it, on its own and appended to a program.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/helpc/help_compiler.h"
#include "tui/help_file.h"
#include "tui/help_format.h"
#include "tui/help_layout.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckFile(const helpc::SourceDocument& document, const std::string& bytes, std::int64_t at) {
  auto file = tui::HelpFile::Open(std::make_unique<tui::MemoryHelpSource>(bytes));
  Require(file.has_value());
  const tui::HelpHeader& header = file->header();
  Require(header.at == at);

  std::size_t names = 0;
  for (const helpc::SourcePage& page : document.pages) names += page.names.size();
  Require(header.topicCount == static_cast<int>(names));

  // The pages lie in source order, and F10 goes from one to the next; only
  // a page in the last few bytes before the topic table is not offered.
  std::vector<std::int64_t> order;
  for (const helpc::SourcePage& page : document.pages) {
    const auto found = file->FindTopic(page.names.front());
    Require(found.has_value() && (order.empty() || *found > order.back()));
    order.push_back(*found);
  }
  Require(file->FirstPageAt() == order.front());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const auto page = file->ReadPage(order[i], helpc::PageLineLimit * 2);
    Require(page.has_value() && page->endsAt.has_value());
    const auto next = file->FollowingPage(*page);
    if (i + 1 == order.size()) {
      Require(!next.has_value());
    } else if (next) {
      Require(*next == order[i + 1]);
    } else {
      Require(order[i + 1] + tui::help::FollowingPageMargin >= header.nameTableAt);
    }
  }

  for (std::size_t i = 0; i < document.pages.size(); ++i) {
    const helpc::SourcePage& source = document.pages[i];
    for (const std::string& name : source.names) Require(file->FindTopic(name) == order[i]);
    if (source.contents) Require(header.contentsPageAt == order[i]);
    if (source.index) Require(header.indexPageAt == order[i]);
    const auto page = file->ReadPage(order[i], helpc::PageLineLimit * 2);
    Require(page->title == source.title);
    Require(static_cast<int>(page->title.size()) <= header.maxLineBytes);
    Require(static_cast<int>(page->lines.size()) <= header.maxPageLines);
    // The A-Z page gets its topic list added; every other page is its source.
    if (!source.index) {
      Require(page->lines.size() == source.lines.size());
      for (std::size_t j = 0; j < source.lines.size(); ++j) Require(page->lines[j] == source.lines[j].record);
    } else {
      Require(page->lines.size() >= source.lines.size());
    }
    // Every link on the page leads to a topic of the file.
    for (int width : {60, 76}) {
      const int limit = tui::HelpLineLimit(header.maxPageLines, 16);
      const tui::HelpLayout layout = tui::LayoutHelpPage(page->lines, width, limit);
      for (const tui::HelpLink& link : layout.links) Require(file->FindTopic(link.topic).has_value());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string source(reinterpret_cast<const char*>(data), size);
  helpc::SourceDocument document;
  std::string bytes;
  try {
    document = helpc::ParseHelpSource(source, "fuzz.txt");
    bytes = helpc::WriteHelpFile(document);
  } catch (const helpc::SourceError& error) {
    // The line is one of the source's (0 for an empty source).
    const long lines = static_cast<long>(std::count(source.begin(), source.end(), '\n')) + 1;
    Require(error.file() == "fuzz.txt" && error.line() >= (size ? 1 : 0) && error.line() <= lines &&
            !error.message().empty());
    return 0;
  }
  CheckFile(document, bytes, 0);
  const std::string program = "MZ" + std::string(size % 97, '\x90');
  const std::string appended = helpc::AppendToProgram(program, source, "fuzz.txt");
  CheckFile(document, appended, static_cast<std::int64_t>(program.size()));
  return 0;
}
