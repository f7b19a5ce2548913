/*
 * Reads the range in chunks and hands the visitor views into the current chunk, so no field is
 * copied here.
 */
#include "trainer/record_pass.h"

#include <algorithm>
#include <string>

#include "vocab/vocabulary.h"

namespace trainer {

namespace {
// About 38 KB a read.
constexpr int RecordsPerRead = 512;
}  // namespace

void ForEachRecord(const dos::RecordFile& file, int first, int last, const RecordVisitor& visit) {
  for (int from = first; from <= last; from += RecordsPerRead) {
    // The last read is cut to what remains: records 1 to 1000 take one read of 512 and one of 488.
    const int count = std::min(RecordsPerRead, last - from + 1);
    const std::string chunk = file.readRecords(from, count);
    const std::string_view bytes(chunk);
    for (int i = 0; i < count; ++i) {
      const std::string_view record =
          bytes.substr(static_cast<std::size_t>(i) * vocab::RecordLength, vocab::RecordLength);
      visit(from + i, record.substr(0, vocab::ForeignWordWidth),
            record.substr(vocab::ForeignWordWidth, vocab::TranslationWidth));
    }
  }
}

}  // namespace trainer
