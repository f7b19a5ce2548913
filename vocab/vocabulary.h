#pragma once
// The vocabulary file: fixed records of 76 bytes (foreign word 31, German
// translation 45, blank padded), numbered from 1, grouped by number into
// blocks of 43. Counts are derived from the file length every time.
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/files.h"
#include "pc/number_text.h"

namespace vocab {

constexpr int ForeignWordWidth = 31;
constexpr int TranslationWidth = 45;
constexpr int RecordLength = ForeignWordWidth + TranslationWidth;  // 76
constexpr int BlockSize = 43;
constexpr int MaxRecords = 32767;  // record numbers are 16-bit signed

struct VocabularyRecord {
  std::string ForeignWord;  // always ForeignWordWidth bytes when read
  std::string Translation;  // always TranslationWidth bytes when read
};

// Opens program directory + "vokabel.dat" (created when missing, with the
// write-only and read-only fallbacks of the record file).
dos::RecordFile OpenVocabularyFile(std::string_view programDirectory);
// Its DOS path, as the user is told it.
std::string VocabularyFilePath(std::string_view programDirectory);

VocabularyRecord ReadRecord(const dos::RecordFile& file, int n);
// Pads with blanks or cuts each field to its width; n = RecordCount + 1 appends.
void WriteRecord(dos::RecordFile& file, int n, std::string_view foreignWord, std::string_view translation);

// File length / 76, rounded to the nearest whole number.
std::int16_t RecordCount(const dos::RecordFile& file);
std::int16_t CountBlocks(const dos::RecordFile& file);
std::int16_t CountBlocksFor(int recordCount);
constexpr int BlockFirstRecord(int b) { return BlockSize * b - (BlockSize - 1); }
constexpr int BlockLastRecord(int b) { return BlockSize * b; }

// The trainer's number-to-text form: one leading blank for a non-negative number.
using pc::NumberText;

}  // namespace vocab
