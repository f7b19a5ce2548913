// Each line is stored as its length in 7-bit groups, then its bytes, with a
// run of blanks written as Escape and the run's length, and Escape itself as
// Escape and 0. A line may run on from one block into the next.
#include "tui/line_store.h"

#include <stdexcept>

namespace tui {

namespace {

constexpr unsigned char Escape = 0x1F;
constexpr unsigned char Blank = ' ';
constexpr std::size_t LongestRun = 255;
constexpr std::size_t ShortestRun = 3;  // shorter runs are cheaper as they are
constexpr unsigned char MoreBit = 0x80;
constexpr unsigned char GroupMask = 0x7F;
constexpr int GroupBits = 7;

}  // namespace

std::string LineStore::operator[](std::size_t i) const {
  std::uint32_t at = starts_.at(i);
  if (at == EmptyLine) return {};
  std::size_t length = 0;
  for (int shift = 0;; shift += GroupBits) {
    const unsigned char group = byteAt(at++);
    length |= static_cast<std::size_t>(group & GroupMask) << shift;
    if ((group & MoreBit) == 0) break;
  }
  std::string line;
  line.reserve(length);
  while (line.size() < length) {
    const unsigned char byte = byteAt(at++);
    if (byte != Escape) {
      line += static_cast<char>(byte);
      continue;
    }
    const unsigned char run = byteAt(at++);
    if (run == 0) {
      line += static_cast<char>(Escape);
    } else {
      line.append(run, static_cast<char>(Blank));
    }
  }
  return line;
}

void LineStore::putByte(unsigned char byte) {
  if (used_ == UINT32_MAX) throw std::length_error("LineStore");
  if (used_ / BlockSize == blocks_.size()) blocks_.push_back(std::make_unique<unsigned char[]>(BlockSize));
  blocks_[used_ / BlockSize][used_ % BlockSize] = byte;
  ++used_;
}

std::uint32_t LineStore::append(std::string_view line) {
  if (line.empty()) return EmptyLine;
  const std::uint32_t start = used_;
  std::size_t length = line.size();
  do {
    const unsigned char group = length & GroupMask;
    length >>= GroupBits;
    putByte(length != 0 ? (group | MoreBit) : group);
  } while (length != 0);
  for (std::size_t i = 0; i < line.size();) {
    const auto byte = static_cast<unsigned char>(line[i]);
    std::size_t run = 0;
    while (byte == Blank && i + run < line.size() && line[i + run] == ' ' && run < LongestRun) ++run;
    if (run >= ShortestRun) {
      putByte(Escape);
      putByte(static_cast<unsigned char>(run));
      i += run;
      continue;
    }
    putByte(byte);
    if (byte == Escape) putByte(0);
    ++i;
  }
  return start;
}

void LineStore::push_back(std::string_view line) { starts_.push_back(append(line)); }

void LineStore::set(std::size_t i, std::string_view line) { starts_.at(i) = append(line); }

void LineStore::resize(std::size_t count) { starts_.resize(count, EmptyLine); }

void LineStore::clear() {
  starts_.clear();
  starts_.shrink_to_fit();
  blocks_.clear();
  blocks_.shrink_to_fit();
  used_ = 0;
}

}  // namespace tui
