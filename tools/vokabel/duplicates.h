#pragma once
// Importing the same list twice must not double the vocabulary: a pair the
// file already holds, or one that came earlier in the list, is left out.
// Pairs are the same when foreign word and translation are, byte for byte,
// without surrounding blanks.
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "tools/vokabel/word_list.h"

namespace vokabel {

class DuplicateFilter {
 public:
  // `records`: the vocabulary file's bytes, whole records.
  explicit DuplicateFilter(std::string_view records);

  // True for a pair not seen before, which is remembered from now on.
  bool admit(const WordPair& pair);

 private:
  std::set<std::pair<std::string, std::string>> seen_;
};

}  // namespace vokabel
