#include "vocab/vocabulary.h"

#include <algorithm>
#include <string>

#include "dos/drives.h"
#include "dos/runtime_error.h"

namespace vocab {

namespace {

constexpr const char* FileName = "vokabel.dat";

// A record number below 1 names no record; the file layer would refuse it
// too, but the rule belongs to the record model and must hold whatever the
// layer below does.
void CheckRecordNumber(int n) {
  if (n < 1) throw dos::RuntimeError(dos::err::BadRecordNumber, "record number " + std::to_string(n));
}

std::string Field(std::string_view text, int width) {
  std::string field(text.substr(0, static_cast<std::size_t>(width)));
  field.resize(static_cast<std::size_t>(width), ' ');
  return field;
}

}  // namespace

dos::RecordFile OpenVocabularyFile(std::string_view programDirectory) {
  return dos::RecordFile::Open(std::string(programDirectory) + FileName, RecordLength);
}

std::string VocabularyFilePath(std::string_view programDirectory) {
  return dos::FullDosPath(std::string(programDirectory) + FileName);
}

VocabularyRecord ReadRecord(const dos::RecordFile& file, int n) {
  CheckRecordNumber(n);
  std::string data = file.read(n);
  // Whatever the layer hands back, the fields keep their widths: beyond the
  // end of the file a record reads as NUL bytes.
  data.resize(RecordLength, '\0');
  return {data.substr(0, ForeignWordWidth), data.substr(ForeignWordWidth, TranslationWidth)};
}

void WriteRecord(dos::RecordFile& file, int n, std::string_view foreignWord, std::string_view translation) {
  CheckRecordNumber(n);
  file.write(n, Field(foreignWord, ForeignWordWidth) + Field(translation, TranslationWidth));
}

std::int16_t RecordCount(const dos::RecordFile& file) {
  // A file that could not be opened holds no records; asking it for its
  // length would fail on every pass of the main loop.
  if (!file.isOpen()) return 0;
  const std::int64_t length = file.length();
  if (length <= 0) return 0;
  // Nearest whole record, a half record counting as one, so the bytes of an
  // incomplete last record stay visible. Record numbers are 16-bit: a longer
  // file is counted as the most the numbers reach, never as a negative count.
  const std::int64_t count = (length + RecordLength / 2) / RecordLength;
  return static_cast<std::int16_t>(std::min<std::int64_t>(count, MaxRecords));
}

std::int16_t CountBlocksFor(int recordCount) {
  if (recordCount <= 0) return 0;
  return static_cast<std::int16_t>((recordCount + BlockSize - 1) / BlockSize);
}

std::int16_t CountBlocks(const dos::RecordFile& file) { return CountBlocksFor(RecordCount(file)); }

}  // namespace vocab
