// Writing a help file: header, pages, sorted topic table, page table.
#include <algorithm>
#include <map>

#include "help_compiler.h"
#include "pc/cp437.h"
#include "tui/help_format.h"

namespace helpc {

namespace {

namespace fmt = tui::help;

std::string Quoted(std::string_view cp437) { return "\u201E" + pc::Cp437ToUtf8Text(cp437) + "\u201C"; }

// Overwrites two bytes in place, low byte first, so both must already exist in out. A value of -1
// becomes FF FF.
void Put16(std::string& out, std::size_t at, int value) {
  out[at] = static_cast<char>(value & 0xFF);
  out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::size_t at, std::int64_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void Append16(std::string& out, int value) {
  out.append(2, '\0');
  Put16(out, out.size() - 2, value);
}

void Append32(std::string& out, std::int64_t value) {
  out.append(4, '\0');
  Put32(out, out.size() - 4, value);
}

// Builds the same bytes as the parser does for a link: mark, length, text. The length has one
// byte, which suffices because addName() holds names to MaxLinkBytes.
std::string LinkTo(std::string_view topic) {
  std::string record(1, fmt::LinkMark);
  record += static_cast<char>(topic.size());
  record += topic;
  return record;
}

// The A-Z order a reader expects: umlauts and accents with their base letter,
// numbers (the message numbers) by their value.
std::string Collation(std::string_view name) {
  std::string key = fmt::TopicKey(name);
  // Zeros on the left make text order agree with numeric order: "42" becomes "0000000042" and
  // sorts before "0000000100". Keys of ten or more digits stay as they are.
  if (!key.empty() && key.size() < 10 && key.find_first_not_of("0123456789") == std::string::npos) {
    return std::string(10 - key.size(), '0') + key;
  }
  // These replacements serve the order and the initials of the list only. The topic table is
  // written with the unchanged TopicKey.
  for (char& c : key) {
    switch (static_cast<unsigned char>(c)) {
      case 0x8E:
      case 0x8F: c = 'A'; break;  // Ä Å
      case 0x99: c = 'O'; break;  // Ö
      case 0x9A: c = 'U'; break;  // Ü
      case 0x90: c = 'E'; break;  // É
      case 0xA5: c = 'N'; break;  // Ñ
      case 0x80: c = 'C'; break;  // Ç
      case 0xE1: c = 'S'; break;  // ß
      default: break;
    }
  }
  return key;
}

// The topic list of the A-Z page: one link per page under its initial.
void AddTopicList(SourceDocument& document) {
  const auto indexPage = std::find_if(document.pages.begin(), document.pages.end(),
                                      [](const SourcePage& page) { return page.index; });
  if (indexPage == document.pages.end()) return;
  // The pointers stay valid because no page is added or removed below; only the lines of the index
  // page grow, after the list is complete.
  std::vector<std::pair<std::string, const SourcePage*>> entries;
  for (const SourcePage& page : document.pages) {
    // Each page appears once, under its first name. Aliases are not listed, nor is the index page
    // itself.
    if (!page.index) entries.emplace_back(Collation(page.names.front()), &page);
  }
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  // Titles line up within each initial's group.
  const auto groupOf = [](const std::string& collation) {
    const char initial = collation.empty() ? ' ' : collation[0];
    return initial >= '0' && initial <= '9' ? '0' : initial;
  };
  std::map<char, std::size_t> nameWidth;
  for (const auto& [collation, page] : entries) {
    std::size_t& width = nameWidth[groupOf(collation)];
    width = std::max(width, page->names.front().size());
  }

  std::vector<SourceLine> list;
  char group = 0;
  for (const auto& [collation, page] : entries) {
    const char thisGroup = groupOf(collation);
    if (thisGroup != group) {
      // A blank line separates groups. The first group gets one only if the source gave the page
      // some text of its own.
      if (group != 0 || !indexPage->lines.empty()) list.push_back({indexPage->at, "", {}});
      list.push_back({indexPage->at, thisGroup == '0' ? std::string("0-9") : std::string(1, thisGroup), {}});
      group = thisGroup;
    }
    const std::string& name = page->names.front();
    // The name is entered in links too, so Check() treats it like a link from the source. All
    // generated lines carry the line number of the index topic.
    SourceLine line{indexPage->at, "   " + LinkTo(name), {name}};
    // The title is added only where it says more than the name, which without a @title it does
    // not. With "Alt" and "Anhang" in one group the width is 6, so "Alt" is followed by 6 - 3 + 2
    // = 5 spaces and "Anhang" by 2.
    if (fmt::TopicKey(page->title) != fmt::TopicKey(name)) {
      line.record += std::string(nameWidth[thisGroup] - name.size() + 2, ' ') + page->title;
    }
    list.push_back(std::move(line));
  }
  indexPage->lines.insert(indexPage->lines.end(), list.begin(), list.end());
}

// Gathers the keys of all names and aliases before looking at any link, so a link may point to a
// topic further down in the source.
void Check(const SourceDocument& document) {
  std::map<std::string, bool> keys;
  for (const SourcePage& page : document.pages) {
    for (const std::string& name : page.names) keys[fmt::TopicKey(name)] = true;
  }
  for (const SourcePage& page : document.pages) {
    for (const SourceLine& line : page.lines) {
      for (const std::string& link : line.links) {
        if (!keys.count(fmt::TopicKey(link))) {
          throw SourceError(document.file, line.at,
                            "Verweis auf ein Thema, das es nicht gibt: " + Quoted(link) + ".");
        }
      }
    }
    // Counts the generated topic list as well, since that is already part of the index page here.
    if (page.lines.size() > static_cast<std::size_t>(PageLineLimit)) {
      throw SourceError(document.file, page.at,
                        "Die Seite " + Quoted(page.names.front()) +
                            " ist zu lang: " + std::to_string(page.lines.size()) + " Zeilen, höchstens " +
                            std::to_string(PageLineLimit) + ".");
    }
    // Titles come from directives and so never met the length check for text lines, yet they are
    // written as records too.
    if (page.title.size() > RecordLimit) {
      throw SourceError(document.file, page.at, "Der Seitentitel ist zu lang.");
    }
  }
}

}  // namespace

// Takes the document by value because the topic list is added to it. That has to happen before
// Check(), which covers the generated lines too. The header is reserved as zeros and filled in
// last, when the positions and maxima are known.
std::string WriteHelpFile(SourceDocument document, const CompileOptions& options) {
  AddTopicList(document);
  Check(document);

  std::string out(fmt::HeaderSize, '\0');
  // Positions count from the start of the file that will hold the help, not from the start of out.
  // With options.at at 1000 the first page lies at 1000 + HeaderSize.
  const auto here = [&] { return options.at + static_cast<std::int64_t>(out.size()); };
  std::size_t maxLineBytes = 0;
  std::size_t maxPageLines = 0;
  std::vector<std::int64_t> pageAt;
  std::vector<std::pair<std::string, std::size_t>> topics;  // key, page
  // Zero means there is no such page. It can't be a real position, as the header comes before all
  // pages.
  std::int64_t contentsAt = 0;
  std::int64_t indexAt = 0;
  for (const SourcePage& page : document.pages) {
    pageAt.push_back(here());
    if (page.contents) contentsAt = here();
    if (page.index) indexAt = here();
    // All names of a page refer to the same entry of pageAt, so an alias costs a table row but no
    // second copy of the text.
    for (const std::string& name : page.names) topics.emplace_back(fmt::TopicKey(name), pageAt.size() - 1);
    // A record is a two-byte length and its bytes. An empty line is 00 00 and stays distinct from
    // the FF FF that ends the page.
    const auto record = [&](const std::string& text) {
      Append16(out, static_cast<int>(text.size()));
      out += text;
      maxLineBytes = std::max(maxLineBytes, text.size());
    };
    record(page.title);
    for (const SourceLine& line : page.lines) record(line.record);
    Append16(out, -1);
    maxPageLines = std::max(maxPageLines, page.lines.size());
  }
  if (topics.size() > TopicLimit) {
    throw SourceError(document.file, document.pages.back().at, "Zu viele Themen (höchstens 32767).");
  }
  // Both tables below are written from this one sorted list, so the row number of a name is also
  // the row number of its page position.
  std::sort(topics.begin(), topics.end());

  std::size_t nameWidth = 0;
  for (const auto& topic : topics) nameWidth = std::max(nameWidth, topic.first.size());
  const std::int64_t nameTableAt = here();
  // Padding to the longest key gives rows of equal size, so row i starts at nameTableAt + i *
  // nameWidth.
  for (const auto& topic : topics) out += topic.first + std::string(nameWidth - topic.first.size(), ' ');
  const std::int64_t pageTableAt = here();
  for (const auto& topic : topics) Append32(out, pageAt[topic.second]);
  // Covers the end of the last table and with it all positions before it, which must fit a signed
  // 32-bit field. It includes options.at, so a large program in front counts too.
  if (here() > INT32_MAX || nameWidth > RecordLimit) {
    throw SourceError(document.file, document.pages.back().at, "Die Hilfe-Datei wird zu groß.");
  }

  out.replace(0, fmt::Signature.size(), fmt::Signature);
  Put16(out, fmt::VersionAt, fmt::Version);
  Put16(out, fmt::MaxLineBytesAt, static_cast<int>(maxLineBytes));
  Put16(out, fmt::TopicCountAt, static_cast<int>(topics.size()));
  Put32(out, fmt::NameTableAtAt, nameTableAt);
  Put32(out, fmt::PageTableAtAt, pageTableAt);
  Put16(out, fmt::NameWidthAt, static_cast<int>(nameWidth));
  Put32(out, fmt::ContentsPageAtAt, contentsAt);
  Put32(out, fmt::IndexPageAtAt, indexAt);
  Put16(out, fmt::TitleModeAt, 0);
  Put16(out, fmt::MaxPageLinesAt, static_cast<int>(maxPageLines));
  return out;
}

// Lays out program, help file and then four bytes with the position where the help starts. Behind
// a program of 1000 bytes these are E8 03 00 00. As they come last, the help can be found from the
// end of the file without knowing the program's size.
std::string AppendToProgram(std::string_view program, std::string_view utf8, std::string_view fileName) {
  CompileOptions options;
  options.at = static_cast<std::int64_t>(program.size());
  std::string out(program);
  out += CompileHelp(utf8, fileName, options);
  Append32(out, options.at);
  return out;
}

}  // namespace helpc
