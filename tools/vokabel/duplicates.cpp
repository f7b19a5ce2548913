/*
 * Keeps one set of trimmed word pairs, filled from the stored records at construction and extended
 * by each newly admitted pair, so a single lookup covers duplicates in the file and in the list.
 */
#include "tools/vokabel/duplicates.h"

#include "vocab/vocabulary.h"

namespace vokabel {

namespace {

// A stored field is blank-padded; past a short end of the file it reads as NUL.
std::string StoredText(std::string_view field) {
  // The explicit length 2 keeps the NUL in the set of trimmed characters; taken as a plain C
  // string, the literal would end before it.
  const std::size_t first = field.find_first_not_of(std::string_view(" \0", 2));
  if (first == std::string_view::npos) return {};
  const std::size_t last = field.find_last_not_of(std::string_view(" \0", 2));
  return std::string(field.substr(first, last - first + 1));
}

}  // namespace

DuplicateFilter::DuplicateFilter(std::string_view records) {
  for (std::size_t at = 0; at + vocab::RecordLength <= records.size(); at += vocab::RecordLength) {
    const std::string_view record = records.substr(at, vocab::RecordLength);
    seen_.emplace(StoredText(record.substr(0, vocab::ForeignWordWidth)),
                  StoredText(record.substr(vocab::ForeignWordWidth)));
  }
}

bool DuplicateFilter::admit(const WordPair& pair) {
  return seen_.emplace(StoredText(pair.ForeignWord), StoredText(pair.Translation)).second;
}

}  // namespace vokabel
