// Checks of what ships on the disk: the starter vocabulary as a teacher's
// list must be, and the built files as the programs and the printer need them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tools/vokabel/data_file.h"
#include "tools/vokabel/word_list.h"
#include "vocab/vocabulary.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path Source = fs::path(LEXIKANT_SOURCE_DIR) / "data/vocabulary/grundwortschatz.tsv";
const fs::path Out = fs::path(LEXIKANT_BINARY_DIR) / "out";
const fs::path Disk = fs::path(LEXIKANT_BINARY_DIR) / "disk";

// The shipped list as blocks: each "# Block" heading starts one.
struct Block {
  long Line;
  std::vector<vokabel::WordPair> Pairs;
};

std::vector<Block> ReadBlocks() {
  std::vector<Block> blocks;
  std::ifstream in(Source);
  std::string line;
  long number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind("# Block", 0) == 0) blocks.push_back({number, {}});
    if (line.empty() || line[0] == '#') continue;
    const auto parsed = vokabel::ParseWordList(line, 0);
    if (blocks.empty() || parsed.Pairs.size() != 1) {
      ADD_FAILURE() << "line " << number << " is no pair under a block heading: " << line;
      continue;
    }
    blocks.back().Pairs.push_back(parsed.Pairs[0]);
  }
  return blocks;
}

std::string WithoutHints(const std::string& text) {
  return std::regex_replace(text, std::regex(R"( *\([^)]*\))"), "");
}

TEST(StarterVocabulary, FillsTwentyFourFullBlocksAndOneOfThirtySeven) {
  const auto parsed = vokabel::ParseWordList(Slurp(Source), 0);
  for (const auto& error : parsed.Errors) ADD_FAILURE() << "line " << error.Line << ": " << error.Message;
  EXPECT_EQ(parsed.Pairs.size(), 1069u);

  const auto blocks = ReadBlocks();
  ASSERT_EQ(blocks.size(), 25u);
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    EXPECT_EQ(blocks[b].Pairs.size(), b + 1 < blocks.size() ? 43u : 37u)
        << "block heading at line " << blocks[b].Line;
  }
}

TEST(StarterVocabulary, EveryWordIsAskedOnceAndFollowsTheConventions) {
  std::map<std::string, int> foreign, german;
  const std::regex verb("^to [a-z]");
  const std::regex article("^(der|die|das) ");
  for (const auto& block : ReadBlocks()) {
    for (const auto& pair : block.Pairs) {
      ++foreign[pair.ForeignWord];
      ++german[pair.Translation];
      const std::string core = WithoutHints(pair.Translation);
      SCOPED_TRACE(pair.ForeignWord + " / " + pair.Translation);
      if (std::regex_search(pair.ForeignWord, verb)) {
        EXPECT_EQ(core.back(), 'n') << "an English verb needs a German infinitive";
        EXPECT_FALSE(std::regex_search(core, article));
      }
      // One capitalised German word without article and without a hint is a noun missing its article.
      const bool oneWord = core.find(' ') == std::string::npos;
      const bool hinted = core != pair.Translation;
      if (oneWord && !hinted && core[0] >= 'A' && core[0] <= 'Z') {
        EXPECT_TRUE(core.back() == '!' || core.back() == '?' || core.back() == '.');
      }
    }
  }
  for (const auto& [word, count] : foreign) EXPECT_EQ(count, 1) << word;
  for (const auto& [word, count] : german) EXPECT_EQ(count, 1) << word;
}

TEST(ShippedFiles, VocabularyFileIsTheImportedSource) {
  const std::string built = Slurp(Out / "VOKABEL.DAT");
  ASSERT_EQ(built.size(), 1069u * vocab::RecordLength) << "build the disk first";
  EXPECT_EQ(built, vokabel::EncodeRecords(vokabel::ParseWordList(Slurp(Source), 0).Pairs));
}

TEST(ShippedFiles, ManualAndReadMeArePrintableCp437Text) {
  for (const char* name : {"LEXIKANT.DOK", "READ.ME"}) {
    SCOPED_TRACE(name);
    const std::string text = Slurp(Out / name);
    ASSERT_FALSE(text.empty()) << "build the disk first";
    ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
    long lines = 0;
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find("\r\n", start);
      ASSERT_NE(end, std::string::npos);
      const std::string line = text.substr(start, end - start);
      EXPECT_EQ(line.find('\n'), std::string::npos) << "bare line feed in line " << lines + 1;
      EXPECT_EQ(line.find('\r'), std::string::npos) << "bare carriage return in line " << lines + 1;
      std::size_t columns = line.size();
      for (char c : line) columns -= c == '\f';
      EXPECT_LE(columns, 78u) << "line " << lines + 1;
      ++lines;
      start = end + 2;
    }
    if (std::string(name) == "READ.ME") {
      EXPECT_LT(lines, 501) << "the installer's viewer holds 501 lines";
      EXPECT_EQ(text.find('\f'), std::string::npos) << "the viewer would show a form feed as a symbol";
    } else {
      EXPECT_GE(std::count(text.begin(), text.end(), '\f'), 5) << "chapters start on new pages";
    }
  }
}

TEST(ShippedFiles, DiskHoldsOnlyListedFilesWithContent) {
  const std::set<std::string> listed{"LEXIKANT.ICO", "LEXIKANT.DOK", "LEXIKANT.HLP", "LX.HLP",
                                     "READ.ME", "INSTALL.EXE", "VOKABEL.DAT", "LEXIKANT.EXE"};
  ASSERT_TRUE(fs::is_directory(Disk)) << "build the disk first";
  for (const auto& entry : fs::directory_iterator(Disk)) {
    const std::string name = entry.path().filename();
    EXPECT_TRUE(listed.count(name)) << name << " does not ship";
    EXPECT_GT(fs::file_size(entry.path()), 0u) << name;
  }
  for (const char* mine : {"LEXIKANT.ICO", "LEXIKANT.DOK", "READ.ME", "VOKABEL.DAT"}) {
    EXPECT_EQ(Slurp(Disk / mine), Slurp(Out / mine)) << mine;
  }
}

}  // namespace
