// Export then import gives back every record that the editor or an import
// can store, byte for byte. Such a field holds 1 to its width of the bytes
// 0x01 to 0xFF (the editor types 0x20 to 0xFF without 0x7F; an import also
// brings the glyphs of the control bytes), no blank at either end, then blank
// padding to its width; so the whole 76-byte record, padding included, must
// come back unchanged. NUL is never stored: it is what lies past the end of
// the file.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tools/vokabel/data_file.h"
#include "tools/vokabel/export_list.h"
#include "tools/vokabel/format_detection.h"
#include "tools/vokabel/record_list.h"
#include "tools/vokabel/word_list.h"
#include "vocab/vocabulary.h"

namespace {

char StorableByte(std::mt19937& random) {
  std::uniform_int_distribution<int> pick(0x01, 0xFF);
  return static_cast<char>(pick(random));
}

// A field as the editor or an import stores it: 1 to width bytes, no blank
// at either end, then blank padding. One of the characters that lists treat
// specially comes often in each field (one at a time, so that it is not
// always hidden behind the quotes another one brings).
std::string StoredField(std::mt19937& random, int width) {
  static const std::string Special = "#\\\";,<>&[]\x09\x0A\x0D";
  std::uniform_int_distribution<int> length(1, width);
  std::uniform_int_distribution<int> coin(0, 3);
  std::uniform_int_distribution<std::size_t> pick(0, Special.size() - 1);
  const char special = Special[pick(random)];
  std::string text;
  const int n = length(random);
  for (int i = 0; i < n; ++i) text += coin(random) == 0 ? special : StorableByte(random);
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

TEST(WordListRoundTrip, EveryRecordThatCanBeStoredComesBackByteForByte) {
  std::mt19937 random(20261224);
  for (int round = 0; round < 200; ++round) {
    std::string file;
    for (int n = 0; n < 20; ++n) {
      file += StoredField(random, vocab::ForeignWordWidth);
      file += StoredField(random, vocab::TranslationWidth);
    }
    const std::string list = vokabel::FormatWordList(file);
    const std::string back = ImportedBytes(list);
    ASSERT_EQ(back.size(), file.size()) << "records lost or added in round " << round << ":\n" << list;
    for (std::size_t at = 0; at < file.size(); at += vocab::RecordLength) {
      ASSERT_EQ(back.substr(at, vocab::RecordLength), file.substr(at, vocab::RecordLength))
          << "record " << at / vocab::RecordLength + 1 << " of round " << round << ":\n"
          << list;
    }
  }
}

// Export in `format`, recognise the format, import: the file's bytes.
std::string ThroughFormat(vokabel::ListFormat format, const std::string& file, std::string& list) {
  list = vokabel::WriteList(format, vokabel::StoredPairs(file), {});
  const auto chosen = vokabel::ChooseFormat(std::nullopt, list, "liste", {});
  const auto* recognised = std::get_if<vokabel::ListFormat>(&chosen);
  EXPECT_TRUE(recognised && *recognised == format)
      << (recognised ? vokabel::FormatName(*recognised) : std::get<std::string>(chosen));
  const vokabel::RecordList read = vokabel::ReadList(format, list, {});
  EXPECT_FALSE(read.Refusal) << *read.Refusal;
  EXPECT_EQ(read.Skipped, 0);
  const vokabel::WordList parsed = vokabel::ConvertPairs(read.Pairs, read.Errors, 0);
  EXPECT_TRUE(parsed.Errors.empty()) << parsed.Errors.front().Message << " in line "
                                     << parsed.Errors.front().Line;
  return vokabel::EncodeRecords(parsed.Pairs);
}

TEST(WordListRoundTrip, EveryFormatGivesBackEveryRecord) {
  for (const vokabel::FormatRow& row : vokabel::ListFormats()) {
    const vokabel::ListFormat format = &row;
    SCOPED_TRACE(vokabel::FormatName(format));
    std::mt19937 random(20261224);
    for (int round = 0; round < 200; ++round) {
      std::string file;
      const int records = round % 20 + 1;
      for (int n = 0; n < records; ++n) {
        file += StoredField(random, vocab::ForeignWordWidth);
        file += StoredField(random, vocab::TranslationWidth);
      }
      std::string list;
      const std::string back = ThroughFormat(format, file, list);
      ASSERT_EQ(back, file) << "round " << round << ":\n" << list;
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
