/*
 * Opens a help file, finds topics in it and reads its pages through a HelpSource. Open checks the
 * header and both tables once and hands out a HelpFile only if they hold, so the lookups can rely
 * on counts that are not negative and tables inside the file. A topic goes through FindTopic to a
 * page position, which ReadPage turns into records and FollowingPage carries on from. Positions
 * stored inside the tables are not checked by Open; ReadPage tests them itself. Bad input gives an
 * empty optional.
 */
#include "tui/help_file.h"

#include <algorithm>

#include "tui/help_format.h"

namespace tui {

namespace {

// Bytes pass through unsigned char so that values from 0x80 up do not smear their sign over the
// other byte: 0x02 0x01 gives 258, and 0xFF 0xFF gives -1. The caller must make sure both bytes
// exist.
std::int16_t Int16At(std::string_view bytes, std::size_t at) {
  const auto b0 = static_cast<unsigned char>(bytes[at]);
  const auto b1 = static_cast<unsigned char>(bytes[at + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(b0 | (b1 << 8)));
}

std::uint32_t UInt32At(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::int32_t Int32At(std::string_view bytes, std::size_t at) {
  return static_cast<std::int32_t>(UInt32At(bytes, at));
}

std::string WithoutTrailingBlanks(std::string text) {
  const auto last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

// Reads a page in pieces of ten of the longest records, as the file's writer
// promised they would fit, instead of one read per record.
class PieceReader {
 public:
  // The 2 is the length in front of each record: with records of up to 80 bytes a piece is 820
  // bytes. maxLineBytes must not be negative, which Open ensures.
  PieceReader(const HelpSource& source, int maxLineBytes)
      : source_(source), pieceSize_(10 * (static_cast<std::size_t>(maxLineBytes) + 2)) {}

  // Exactly count bytes from pos, or nothing when the file ends before.
  std::optional<std::string> take(std::int64_t pos, std::size_t count) {
    if (pos < 0 || pos + static_cast<std::int64_t>(count) > source_.size()) return std::nullopt;
    const auto held = static_cast<std::int64_t>(piece_.size());
    // A request not wholly inside the held piece starts a new piece at pos, so reading forward
    // costs few reads. A record cut by the piece's end is read again from its start.
    if (pos < pieceAt_ || pos + static_cast<std::int64_t>(count) > pieceAt_ + held) {
      piece_ = source_.read(pos, std::max(pieceSize_, count));
      pieceAt_ = pos;
      if (piece_.size() < count) return std::nullopt;
    }
    return piece_.substr(static_cast<std::size_t>(pos - pieceAt_), count);
  }

 private:
  const HelpSource& source_;
  std::size_t pieceSize_;
  std::string piece_;
  std::int64_t pieceAt_ = 0;
};

}  // namespace

std::string MemoryHelpSource::read(std::int64_t offset, std::size_t count) const {
  // substr throws when it starts beyond the end, so such offsets are answered here.
  if (offset < 0 || offset >= size()) return {};
  return bytes_.substr(static_cast<std::size_t>(offset), count);
}

HelpFile::HelpFile(std::unique_ptr<HelpSource> source, const HelpHeader& header)
    : source_(std::move(source)), header_(header) {}

std::optional<HelpFile> HelpFile::Open(std::unique_ptr<HelpSource> source) {
  if (!source) return std::nullopt;
  const std::int64_t size = source->size();
  HelpHeader h;
  std::string head = source->read(0, help::HeaderSize);
  if (head.compare(0, help::ProgramMark.size(), help::ProgramMark) == 0) {
    if (size < help::TrailerSize) return std::nullopt;
    const std::string trailer = source->read(size - help::TrailerSize, help::TrailerSize);
    if (trailer.size() < help::TrailerSize) return std::nullopt;
    // Read unsigned, so the position cannot be negative. One beyond the file makes the next read
    // come back short, and the size check below rejects it.
    h.at = UInt32At(trailer, 0);
    head = source->read(h.at, help::HeaderSize);
  }
  if (head.size() < help::HeaderSize) return std::nullopt;
  if (head.compare(0, help::Signature.size(), help::Signature) != 0) return std::nullopt;
  h.version = Int16At(head, help::VersionAt);
  if (h.version != help::Version) return std::nullopt;
  h.maxLineBytes = Int16At(head, help::MaxLineBytesAt);
  h.topicCount = Int16At(head, help::TopicCountAt);
  h.nameTableAt = Int32At(head, help::NameTableAtAt);
  h.pageTableAt = Int32At(head, help::PageTableAtAt);
  h.nameWidth = Int16At(head, help::NameWidthAt);
  h.contentsPageAt = Int32At(head, help::ContentsPageAtAt);
  h.indexPageAt = Int32At(head, help::IndexPageAtAt);
  h.titleMode = Int16At(head, help::TitleModeAt);
  h.maxPageLines = Int16At(head, help::MaxPageLinesAt);

  // Tables that do not lie wholly inside the file make it unusable: a lookup
  // would read beyond it.
  if (h.maxLineBytes < 0 || h.topicCount < 0 || h.nameWidth < 0) return std::nullopt;
  // Computed in 64 bits so that adding a table's position, itself up to 2^31 - 1, cannot wrap and
  // slip past the size checks.
  const std::int64_t nameBytes = std::int64_t{h.topicCount} * h.nameWidth;
  const std::int64_t pageBytes = std::int64_t{h.topicCount} * 4;
  if (h.nameTableAt < 0 || h.nameTableAt + nameBytes > size) return std::nullopt;
  if (h.pageTableAt < 0 || h.pageTableAt + pageBytes > size) return std::nullopt;

  HelpFile file(std::move(source), h);
  if (nameBytes < help::NameTableCacheLimit) {
    file.nameTable_ = file.source_->read(h.nameTableAt, static_cast<std::size_t>(nameBytes));
    // The source may deliver less than its size promised. Entry cuts fixed widths out of this
    // copy, so a short one is refused.
    if (static_cast<std::int64_t>(file.nameTable_->size()) != nameBytes) return std::nullopt;
  }
  return file;
}

std::optional<std::string> HelpFile::Entry(int i) const {
  if (i < 0 || i >= header_.topicCount) return std::nullopt;
  const std::size_t width = static_cast<std::size_t>(header_.nameWidth);
  if (nameTable_) return WithoutTrailingBlanks(nameTable_->substr(i * width, width));
  return WithoutTrailingBlanks(
      source_->read(header_.nameTableAt + std::int64_t{i} * header_.nameWidth, width));
}

// A binary search that needs the table in ascending byte order of its keys. lo only moves to
// entries smaller than the key and hi to places not smaller, so hi ends on the first entry that
// could match, or on topicCount when the key is beyond them all.
std::optional<std::int64_t> HelpFile::FindTopic(std::string_view topic) const {
  const std::string key = help::TopicKey(topic);
  int lo = 0;
  int hi = header_.topicCount;
  std::optional<int> previousMid;
  for (;;) {
    // The middle rounded to the nearest whole number, halves to the even one;
    // rounding halves up would never reach the first entry.
    const int sum = lo + hi;
    // With lo 0 and hi 1 the sum 1 gives 0, so the first entry is tried; with lo 1 and hi 2 the
    // sum 3 gives 2.
    int mid = sum / 2;
    if (sum % 2 != 0 && mid % 2 != 0) ++mid;
    // The middle can fall one past the last entry; that place sorts after
    // every key instead of being read from whatever follows the table.
    const auto entry = Entry(mid);
    if (entry && key > *entry)
      lo = mid;
    else
      hi = mid;
    // Since lo moves to mid and not past it, neighbouring bounds may stop closing in. The same
    // middle twice means nothing more can change.
    if (hi - lo < 1 || previousMid == mid) break;
    previousMid = mid;
  }
  const auto entry = Entry(hi);
  if (!entry || *entry != key) return std::nullopt;
  // The page table runs parallel to the topic table, with four bytes for each entry.
  const std::string position = source_->read(header_.pageTableAt + std::int64_t{hi} * 4, 4);
  if (position.size() < 4) return std::nullopt;
  return Int32At(position, 0);
}

std::int64_t HelpFile::FirstPageAt() const { return header_.at + help::HeaderSize; }

std::int64_t HelpFile::PageOf(std::string_view topic) const {
  if (const auto found = FindTopic(topic)) return *found;
  if (header_.indexPageAt != 0) return header_.indexPageAt;
  if (header_.contentsPageAt != 0) return header_.contentsPageAt;
  return FirstPageAt();
}

std::optional<HelpPage> HelpFile::ReadPage(std::int64_t at, int lineLimit) const {
  if (at < 0 || at >= source_->size()) return std::nullopt;
  const std::size_t keep = static_cast<std::size_t>(std::max(lineLimit, 0));
  PieceReader reader(*source_, header_.maxLineBytes);
  HelpPage page;
  page.at = at;
  std::int64_t pos = at;
  bool first = true;
  // Every pass takes at least two bytes, and a page may not hold more records
  // than can be shown, so a page without an end marker ends here as well.
  while (page.lines.size() <= keep) {
    const auto length = reader.take(pos, 2);
    if (!length) break;
    pos += 2;
    const std::int16_t n = Int16At(*length, 0);
    // Any negative length is the end marker and has no text behind it.
    if (n < 0) {
      page.endsAt = pos;
      break;
    }
    if (n > header_.maxLineBytes) break;
    auto text = reader.take(pos, static_cast<std::size_t>(n));
    if (!text) break;
    pos += n;
    // The first record never counts as a line: it is skipped even when titleMode says it is not a
    // title.
    if (first) {
      first = false;
      if (header_.titleMode == 0) {
        page.hasTitle = true;
        page.title = std::move(*text);
      }
      continue;
    }
    if (page.lines.size() == keep) break;
    page.lines.push_back(std::move(*text));
  }
  return page;
}

std::optional<std::int64_t> HelpFile::FollowingPage(const HelpPage& page) const {
  if (!page.endsAt) return std::nullopt;
  const std::int64_t next = *page.endsAt;
  // With the table at 1000, a page starting at 994 is followed, but one at 995 is not.
  if (header_.nameTableAt - next <= help::FollowingPageMargin) return std::nullopt;
  if (next >= source_->size()) return std::nullopt;
  return next;
}

}  // namespace tui
