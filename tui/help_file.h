#pragma once
// Reading a help file: the header, the sorted topic table, the page table and
// the pages. A help file is outside input, so every count and position in it
// is checked against the file before it is used; nothing here draws.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tui {

// The bytes of a help file, read at any position.
class HelpSource {
 public:
  virtual ~HelpSource() = default;
  virtual std::int64_t size() const = 0;
  // Up to count bytes from offset: fewer at the end of the file, none outside it.
  virtual std::string read(std::int64_t offset, std::size_t count) const = 0;
};

class MemoryHelpSource : public HelpSource {
 public:
  explicit MemoryHelpSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::int64_t size() const override { return static_cast<std::int64_t>(bytes_.size()); }
  std::string read(std::int64_t offset, std::size_t count) const override;

 private:
  std::string bytes_;
};

// A help file on disk, named by its DOS path, open for reading until the
// source is dropped. dos::RuntimeError when it cannot be opened.
std::unique_ptr<HelpSource> OpenHelpFileSource(std::string_view dosPath);

struct HelpHeader {
  std::int64_t at = 0;  // where the header lies (0, or behind a program)
  std::int16_t version = 0;
  std::int16_t maxLineBytes = 0;
  std::int16_t topicCount = 0;
  std::int32_t nameTableAt = 0;
  std::int32_t pageTableAt = 0;
  std::int16_t nameWidth = 0;
  std::int32_t contentsPageAt = 0;  // 0 = none
  std::int32_t indexPageAt = 0;     // 0 = none
  std::int16_t titleMode = 0;       // 0 = the first record is the title
  std::int16_t maxPageLines = 0;
};

struct HelpPage {
  std::int64_t at = 0;
  bool hasTitle = false;
  std::string title;               // the title record as stored
  std::vector<std::string> lines;  // the text records as stored, links marked
  // Position right after the end marker, where the next page begins; empty
  // when the page has no end marker.
  std::optional<std::int64_t> endsAt;
};

class HelpFile {
 public:
  // Empty for anything that is not a help file of our version, or whose
  // tables do not lie inside the file.
  static std::optional<HelpFile> Open(std::unique_ptr<HelpSource> source);

  const HelpHeader& header() const { return header_; }

  // Page position of a topic (blanks around it and case do not matter);
  // empty when the topic table does not hold it.
  std::optional<std::int64_t> FindTopic(std::string_view topic) const;
  // The page to show for a topic: its own, else the index page, else the
  // contents page, else the first page.
  std::int64_t PageOf(std::string_view topic) const;
  std::int64_t FirstPageAt() const;

  // The page at a position, read up to its end marker. Keeps at most
  // lineLimit text records; records that break the file's own bound or run
  // past its end cut the page there. Empty when the position lies outside the
  // file.
  std::optional<HelpPage> ReadPage(std::int64_t at, int lineLimit) const;
  // The page after this one in the file, when there is one before the topic
  // table.
  std::optional<std::int64_t> FollowingPage(const HelpPage& page) const;

 private:
  HelpFile(std::unique_ptr<HelpSource> source, const HelpHeader& header);
  // Topic table entry i without its trailing blanks; empty optional beyond
  // the table.
  std::optional<std::string> Entry(int i) const;

  std::unique_ptr<HelpSource> source_;
  HelpHeader header_;
  std::optional<std::string> nameTable_;  // kept in memory when small
};

}  // namespace tui
