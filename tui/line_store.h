#pragma once
// Lines of text kept packed: runs of blanks are stored as a count, and the
// bytes of all lines share large blocks, so a list of tens of thousands of
// fixed-width lines costs a fraction of one string per line. Lines are read
// back exactly as they were put in.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tui {

class LineStore {
 public:
  std::size_t size() const { return starts_.size(); }
  bool empty() const { return starts_.empty(); }
  // Cheap: needs no decoding.
  bool lineEmpty(std::size_t i) const { return starts_[i] == EmptyLine; }

  std::string operator[](std::size_t i) const;
  std::string front() const { return (*this)[0]; }
  std::string back() const { return (*this)[size() - 1]; }

  void push_back(std::string_view line);
  // Puts new text in line i; the old text's bytes stay unused until clear.
  void set(std::size_t i, std::string_view line);
  // Adds empty lines at the end, or drops lines from the end.
  void resize(std::size_t count);
  // Drops every line and gives the memory back.
  void clear();

 private:
  static constexpr std::uint32_t EmptyLine = UINT32_MAX;
  static constexpr std::size_t BlockSize = 64 * 1024;

  std::uint32_t append(std::string_view line);
  void putByte(unsigned char byte);
  unsigned char byteAt(std::uint32_t at) const { return blocks_[at / BlockSize][at % BlockSize]; }

  std::vector<std::unique_ptr<unsigned char[]>> blocks_;
  std::uint32_t used_ = 0;  // bytes written over all blocks
  std::vector<std::uint32_t> starts_;
};

// A store seen as longer than it is: the lines past its end read as empty,
// so a list can be shown with room after it without growing it.
class LineView {
 public:
  LineView(const LineStore& store) : store_(&store), count_(store.size()) {}  // NOLINT: every store is a view
  LineView(const LineStore& store, std::size_t count) : store_(&store), count_(count) {}

  std::size_t size() const { return count_; }
  bool lineEmpty(std::size_t i) const { return i >= store_->size() || store_->lineEmpty(i); }
  std::string operator[](std::size_t i) const { return i < store_->size() ? (*store_)[i] : std::string(); }

 private:
  const LineStore* store_;
  std::size_t count_;
};

}  // namespace tui
