// Checks of what ships: the starter lists as a teacher's lists must be, and
// the built files as the programs and the printer need them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/vokabel/data_file.h"
#include "tools/vokabel/word_list.h"
#include "vocab/vocabulary.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF pairs and code page bytes as they are on disk. A file that can't be
// opened reads as an empty string, so callers test for emptiness or size before they trust a
// comparison.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Objects at this level are initialised from top to bottom, so Lists has to stay above English,
// which is built from it.
const fs::path Lists = fs::path(LEXIKANT_SOURCE_DIR) / "data/vocabulary";
const fs::path English = Lists / "grundwortschatz.tsv";
const fs::path Out = fs::path(LEXIKANT_BINARY_DIR) / "out";
const fs::path Disk = fs::path(LEXIKANT_BINARY_DIR) / "disk";
const fs::path StarterFiles = fs::path(LEXIKANT_BINARY_DIR) / "sprachen";

// 24 blocks of 43 and one of 37 make 1032 + 37 = 1069 pairs. VocabularyFilesAreTheImportedLists
// spells out that total as a number, so it has to change along with these constants.
constexpr std::size_t BlockCount = 25;
constexpr std::size_t FullBlock = 43;
constexpr std::size_t LastBlock = 37;

// What a list's language asks of its foreign side.
struct LanguageRules {
  // An empty Code marks the fallback RulesFor returns for a language that has no entry.
  std::string Code;
  // Articles a foreign noun starts with; empty where the language has none.
  std::string Articles;
  bool ToVerbs = false;  // verbs written as "to ...", with a German infinitive
};

// The patterns are anchored and case-sensitive. Each article takes its following blank with it,
// except l', which is written joined to the noun. A new list needs an entry here before its test
// can pass.
const std::vector<LanguageRules> Languages = {
    {"en", "", true},
    {"fr", "^(le |la |l'|les )", false},
    {"es", "^(el |la |los |las )", false},
    {"it", "^(il |lo |la |l'|i |gli |le )", false},
};

// grundwortschatz.tsv is English; grundwortschatz-LANG.tsv names its language.
std::string LanguageOf(const fs::path& list) {
  // stem() drops the extension, so grundwortschatz-fr.tsv becomes grundwortschatz-fr and then
  // "fr". Any name without the prefix counts as English.
  const std::string stem = list.stem();
  const std::string prefix = "grundwortschatz-";
  return stem.rfind(prefix, 0) == 0 ? stem.substr(prefix.size()) : "en";
}

std::vector<fs::path> ShippedLists() {
  std::vector<fs::path> lists;
  for (const auto& entry : fs::directory_iterator(Lists)) {
    if (entry.path().extension() == ".tsv") lists.push_back(entry.path());
  }
  // A directory iterator returns entries in no fixed order; sorting keeps the order of the test
  // output the same from run to run.
  std::sort(lists.begin(), lists.end());
  return lists;
}

// A list as blocks: each "# Block N:" heading starts one.
struct Block {
  // Line number of the heading, counted from 1, so that a fault in the block's size can be
  // located.
  long Line;
  std::vector<vokabel::WordPair> Pairs;
};

// Blanks before the parenthesis go with it: "der Leiter (Chef)" becomes "der Leiter". A text that
// is nothing but a hint comes back empty, which ListFaults has to allow for.
std::string WithoutHints(const std::string& text) {
  return std::regex_replace(text, std::regex(R"( *\([^)]*\))"), "");
}

// A French adjective whose feminine is more than an added e stands in both
// forms ("beau, belle"): a lone word with such an ending is missing its
// feminine, and the second of a pair must be a feminine of its own.
void FrenchAdjectiveFaults(const vokabel::WordPair& pair, const std::string& core,
                           std::vector<std::string>& faults) {
  const std::string shown = pair.ForeignWord + " / " + pair.Translation + ": ";
  static const std::regex both("^([^ ,/()'!?.]+), ([^ ,/()'!?.]+)$");
  // German infinitives end in n, so verbs on -er stay out; "deux" is a number.
  static const std::regex lone("^[^ ,/()'!?.]+(eux|eau|if|er|el|eil)$");
  std::smatch forms;
  if (std::regex_match(pair.ForeignWord, forms, both)) {
    const std::string male = forms[1], female = forms[2];
    if (female.back() != 'e' || female == male || male.back() == 'e')
      faults.push_back(shown + "the second form of an adjective is its feminine");
  } else if (std::regex_match(pair.ForeignWord, lone) && pair.ForeignWord != "deux" && !core.empty() &&
             (core[0] < 'A' || core[0] > 'Z') && core.back() != 'n') {
    faults.push_back(shown + "an adjective needs its feminine form too");
  }
}

// Everything wrong with a teacher's list of this language, one line each:
// every text fits its field in code page 437, 24 blocks of 43 and one of 37,
// no word twice on either side, and the writing conventions.
std::vector<std::string> ListFaults(const std::string& text, const LanguageRules& rules) {
  std::vector<std::string> faults;
  const auto parsed = vokabel::ParseWordList(text, 0);
  for (const auto& error : parsed.Errors)
    faults.push_back("line " + std::to_string(error.Line) + ": " + error.Message);

  std::vector<Block> blocks;
  std::istringstream in(text);
  std::string line;
  long number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind("# Block ", 0) == 0) {
      if (line.rfind("# Block " + std::to_string(blocks.size() + 1) + ": ", 0) != 0) {
        faults.push_back("line " + std::to_string(number) + ": block heading out of order: " + line);
      }
      blocks.push_back({number, {}});
    }
    if (line.empty() || line[0] == '#') continue;
    const auto pair = vokabel::ParseWordList(line, 0);
    if (blocks.empty() || pair.Pairs.size() != 1) {
      faults.push_back("line " + std::to_string(number) + ": no pair under a block heading: " + line);
      continue;
    }
    blocks.back().Pairs.push_back(pair.Pairs[0]);
  }
  if (blocks.size() != BlockCount) faults.push_back(std::to_string(blocks.size()) + " blocks");
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const std::size_t expected = b + 1 < BlockCount ? FullBlock : LastBlock;
    if (blocks[b].Pairs.size() != expected) {
      faults.push_back("block at line " + std::to_string(blocks[b].Line) + " holds " +
                       std::to_string(blocks[b].Pairs.size()) + " pairs");
    }
  }

  std::map<std::string, int> foreign, german;
  const std::regex verb("^to [a-z]");
  const std::regex germanArticle("^(der|die|das) ");
  const std::regex foreignArticle(rules.Articles.empty() ? "$^" : rules.Articles);
  const std::regex genderHint(R"(\((m|f)\.)");
  for (const auto& block : blocks) {
    for (const auto& pair : block.Pairs) {
      ++foreign[pair.ForeignWord];
      ++german[pair.Translation];
      const std::string core = WithoutHints(pair.Translation);
      const std::string shown = pair.ForeignWord + " / " + pair.Translation + ": ";
      if (core.empty()) continue;
      if (rules.ToVerbs && std::regex_search(pair.ForeignWord, verb) &&
          (core.back() != 'n' || std::regex_search(core, germanArticle))) {
        faults.push_back(shown + "a verb needs a German infinitive");
      }
      // A noun the language uses without an article (months, days) names its gender instead.
      if (!rules.Articles.empty() && std::regex_search(core, germanArticle) &&
          !std::regex_search(pair.ForeignWord, foreignArticle) &&
          !std::regex_search(pair.ForeignWord, genderHint)) {
        faults.push_back(shown + "a noun needs its article on the foreign side too");
      }
      // One capitalised German word without article and without a hint is a noun missing its article.
      const bool oneWord = core.find(' ') == std::string::npos;
      const bool hinted = core != pair.Translation;
      if (oneWord && !hinted && core[0] >= 'A' && core[0] <= 'Z' && core.back() != '!' &&
          core.back() != '?' && core.back() != '.') {
        faults.push_back(shown + "a German noun needs its article");
      }
      if (rules.Code == "fr") FrenchAdjectiveFaults(pair, core, faults);
    }
  }
  for (const auto& [word, count] : foreign) {
    if (count > 1) faults.push_back("foreign word twice: " + word);
  }
  for (const auto& [word, count] : german) {
    if (count > 1) faults.push_back("translation twice: " + word);
  }
  return faults;
}

const LanguageRules& RulesFor(const std::string& code) {
  for (const auto& rules : Languages) {
    if (rules.Code == code) return rules;
  }
  // Static because the function returns a reference: a plain local would be gone by the time the
  // caller reads its Code.
  static const LanguageRules none;
  return none;
}

TEST(StarterLists, EveryListKeepsToTheRulesOfItsLanguage) {
  const auto lists = ShippedLists();
  // With no lists the loop below would have nothing to check and the test would pass.
  ASSERT_FALSE(lists.empty());
  EXPECT_NE(std::find(lists.begin(), lists.end(), English), lists.end());
  for (const auto& list : lists) {
    SCOPED_TRACE(list.filename().string());
    const LanguageRules& rules = RulesFor(LanguageOf(list));
    // A list in a language missing from the table stops here instead of being held to empty rules,
    // under which the article and verb checks do nothing.
    ASSERT_FALSE(rules.Code.empty()) << "no rules for the language " << LanguageOf(list);
    const std::string text = Slurp(list);
    // One failure per fault, so a single run shows everything there is to correct in a list.
    for (const auto& fault : ListFaults(text, rules)) ADD_FAILURE() << fault;
    EXPECT_EQ(vokabel::ParseWordList(text, 0).Pairs.size(), (BlockCount - 1) * FullBlock + LastBlock);
  }
}

// The check itself, on the English list with one fault planted at a time.
TEST(StarterLists, TheCheckFindsAPlantedFault) {
  const std::string good = Slurp(English);
  ASSERT_TRUE(ListFaults(good, RulesFor("en")).empty());
  const std::string firstPair = "hello\thallo\n";
  ASSERT_NE(good.find(firstPair), std::string::npos);
  const struct {
    const char* Fault;
    std::string Replacement;
    const char* Expected;
  } planted[] = {
      {"a 46-character translation", "hello\t" + std::string(46, 'x') + "\n", "46 Zeichen lang"},
      {"a duplicate foreign word", "bye\thallo\n", "foreign word twice: bye"},
      {"a duplicate translation", "hello\ttschüss\n", "translation twice: tsch"},
      {"a block of 42", "", "holds 42 pairs"},
      {"a noun without article", "hello\tHallo\n", "needs its article"},
  };
  for (const auto& fault : planted) {
    SCOPED_TRACE(fault.Fault);
    std::string text = good;
    text.replace(text.find(firstPair), firstPair.size(), fault.Replacement);
    std::string all;
    for (const auto& found : ListFaults(text, RulesFor("en"))) all += found + "\n";
    EXPECT_NE(all.find(fault.Expected), std::string::npos) << all;
  }
  // A language with articles: a French noun needs one.
  const std::string french = "# Block 1: Test\nle chat\tdie Katze\nchien\tder Hund\n";
  std::string all;
  for (const auto& found : ListFaults(french, RulesFor("fr"))) all += found + "\n";
  EXPECT_NE(all.find("chien / der Hund: a noun needs its article on the foreign side too"), std::string::npos)
      << all;
  EXPECT_EQ(all.find("le chat"), std::string::npos) << all;
  // French adjectives: both forms where the feminine is irregular, and a real feminine second
  // (the faults show the texts in code page 437).
  const std::string adjectives =
      "# Block 1: Test\nbeau, belle\tschön\ngrand\tgroß\nparler\tsprechen\n"
      "dangereux\tgefährlich\nbon, bon\tgut\nvieille, vieux\talt\n";
  all.clear();
  for (const auto& found : ListFaults(adjectives, RulesFor("fr"))) all += found + "\n";
  EXPECT_NE(all.find("dangereux / gef\x84hrlich: an adjective needs its feminine form"), std::string::npos)
      << all;
  EXPECT_NE(all.find("bon, bon / gut: the second form"), std::string::npos) << all;
  EXPECT_NE(all.find("vieille, vieux / alt: the second form"), std::string::npos) << all;
  for (const char* good : {"beau", "grand", "parler"}) EXPECT_EQ(all.find(good), std::string::npos) << all;
}

TEST(ShippedFiles, VocabularyFilesAreTheImportedLists) {
  const std::string built = Slurp(Out / "VOKABEL.DAT");
  // Checking the size first gives a short message when the file is missing, before the comparison
  // of whole contents.
  ASSERT_EQ(built.size(), 1069u * vocab::RecordLength) << "build the disk first";
  EXPECT_EQ(built, vokabel::EncodeRecords(vokabel::ParseWordList(Slurp(English), 0).Pairs));
  std::set<std::string> languages;
  for (const auto& list : ShippedLists()) {
    const std::string language = LanguageOf(list);
    languages.insert(language);
    EXPECT_EQ(Slurp(StarterFiles / language / "VOKABEL.DAT"),
              vokabel::EncodeRecords(vokabel::ParseWordList(Slurp(list), 0).Pairs))
        << language;
  }
  std::set<std::string> built_languages;
  for (const auto& entry : fs::directory_iterator(StarterFiles))
    built_languages.insert(entry.path().filename());
  // Comparing the sets finds differences both ways: a list that was not built, and a directory
  // left over from a list that is gone.
  EXPECT_EQ(built_languages, languages);
}

TEST(ShippedFiles, ManualAndReadMeArePrintableCp437Text) {
  for (const char* name : {"LEXIKANT.DOK", "READ.ME"}) {
    SCOPED_TRACE(name);
    const std::string text = Slurp(Out / name);
    ASSERT_FALSE(text.empty()) << "build the disk first";
    // This ending is what lets the loop find a CR LF for each remaining line, including the last.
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
      // A form feed moves the printer to a new page and takes up no column, so a line of 79 bytes
      // with one form feed counts as 78. Code page 437 has one byte per character, so bytes can
      // stand for columns.
      for (char c : line) columns -= c == '\f';
      EXPECT_LE(columns, 78u) << "line " << lines + 1;
      ++lines;
      start = end + 2;
    }
    if (std::string(name) == "READ.ME") {
      // 500 lines is the longest READ.ME that passes.
      EXPECT_LT(lines, 501) << "the installer's viewer holds 501 lines";
      EXPECT_EQ(text.find('\f'), std::string::npos) << "the viewer would show a form feed as a symbol";
    } else {
      EXPECT_GE(std::count(text.begin(), text.end(), '\f'), 5) << "chapters start on new pages";
    }
  }
}

TEST(ShippedFiles, DiskHoldsOnlyListedFilesWithContent) {
  // Names are compared exactly, upper case included. The set is the limit of what may be there;
  // the loop over the directory does not report a listed name that is absent.
  const std::set<std::string> listed{"LEXIKANT.ICO", "LEXIKANT.DOK", "LEXIKANT.HLP", "LX.HLP",
                                     "READ.ME",      "INSTALL.EXE",  "VOKABEL.DAT",  "LEXIKANT.EXE"};
  ASSERT_TRUE(fs::is_directory(Disk)) << "build the disk first";
  for (const auto& entry : fs::directory_iterator(Disk)) {
    const std::string name = entry.path().filename();
    EXPECT_TRUE(listed.count(name)) << name << " does not ship";
    EXPECT_GT(fs::file_size(entry.path()), 0u) << name;
  }
  // These four must be byte for byte the files in Out; the other listed names are checked only for
  // being allowed and not empty.
  for (const char* mine : {"LEXIKANT.ICO", "LEXIKANT.DOK", "READ.ME", "VOKABEL.DAT"}) {
    EXPECT_EQ(Slurp(Disk / mine), Slurp(Out / mine)) << mine;
  }
}

}  // namespace
