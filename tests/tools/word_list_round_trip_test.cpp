// Export then import gives back every record the editor can store, byte for
// byte. The editor takes the typable bytes (0x20 to 0xFF without 0x7F), drops
// leading and trailing blanks, refuses an empty field and pads each field with
// blanks to its width; so the whole 76-byte record, padding included, must
// come back unchanged.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tools/vokabel/data_file.h"
#include "tools/vokabel/export_list.h"
#include "tools/vokabel/word_list.h"
#include "vocab/vocabulary.h"

namespace {

// Bytes the record editor's input lines accept.
char TypableByte(std::mt19937& random) {
  // 0x7F is the one byte in the range that cannot be typed.
  std::uniform_int_distribution<int> pick(0x20, 0xFE);
  const int byte = pick(random);
  return static_cast<char>(byte >= 0x7F ? byte + 1 : byte);
}

// A field as the editor stores it: 1 to width bytes, no blank at either end,
// then blank padding. Characters that lists treat specially come often.
std::string EditorField(std::mt19937& random, int width) {
  static const std::string Special = "#\\";
  std::uniform_int_distribution<int> length(1, width);
  std::uniform_int_distribution<int> coin(0, 3);
  std::string text;
  const int n = length(random);
  for (int i = 0; i < n; ++i) {
    text += coin(random) == 0 ? Special[static_cast<std::size_t>(coin(random)) % Special.size()] : TypableByte(random);
  }
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.empty()) text = "#";
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

std::string ImportedBytes(const std::string& list) {
  const vokabel::WordList parsed = vokabel::ParseWordList(list, 0);
  EXPECT_TRUE(parsed.Errors.empty()) << parsed.Errors.front().Message << " in line "
                                     << parsed.Errors.front().Line;
  return vokabel::EncodeRecords(parsed.Pairs);
}

TEST(WordListRoundTrip, EveryRecordTheEditorCanStoreComesBackByteForByte) {
  std::mt19937 random(20261224);
  for (int round = 0; round < 200; ++round) {
    std::string file;
    for (int n = 0; n < 20; ++n) {
      file += EditorField(random, vocab::ForeignWordWidth);
      file += EditorField(random, vocab::TranslationWidth);
    }
    const std::string list = vokabel::FormatWordList(file);
    const std::string back = ImportedBytes(list);
    ASSERT_EQ(back.size(), file.size()) << "records lost or added in round " << round << ":\n" << list;
    for (std::size_t at = 0; at < file.size(); at += vocab::RecordLength) {
      ASSERT_EQ(back.substr(at, vocab::RecordLength), file.substr(at, vocab::RecordLength))
          << "record " << at / vocab::RecordLength + 1 << " of round " << round << ":\n" << list;
    }
  }
}

TEST(WordListRoundTrip, ForeignWordsMadeOfHashesAndBackslashes) {
  for (const std::string word : {"#", "#1", "##", "\\#", "\\\\#x", "\\", "\\x", "x#", "# "}) {
    SCOPED_TRACE(word);
    std::string record = word;
    record.resize(vocab::ForeignWordWidth, ' ');
    record += std::string("Nummer eins").append(vocab::TranslationWidth - 11, ' ');
    EXPECT_EQ(ImportedBytes(vokabel::FormatWordList(record)), record);
  }
}

}  // namespace
