// Printed class tests: sheets of their own choice and order, each page within
// 66 lines of 80 columns and ended by a form feed, an answer key per sheet
// that solves every question, and bad requests refused before anything is
// printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/vokabel/command_line.h"

namespace {

namespace fs = std::filesystem;

// Drives the vokabel command line in-process and judges the printed sheets as plain bytes. Before
// each test the fixture imports a generated list of 90 pairs into a data file in a fresh
// directory. The tests run the test command on that file and read back what it wrote, cutting it
// into pages at form feeds and into lines at newlines. Output and error text are kept in the
// fixture and overwritten by the next run, so a message has to be checked before the command runs
// again.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keeps what follows the last separator even when it is empty: "a\fb\f" gives "a", "b" and "".
// Callers whose text ends with the separator drop that last part.
std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(at, start)) != std::string::npos; start = end + 1)
    parts.push_back(text.substr(start, end - start));
  parts.push_back(text.substr(start));
  return parts;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "Lö" is three bytes but
// two characters. Line widths are measured this way because size() would make lines with umlauts
// look too long.
std::size_t Characters(const std::string& utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

class ClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "class_test_test_XXXXXX").string();
    // mkdtemp writes the finished name over the X's in the string itself, so dir_ can take it only
    // after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // Two blocks and a bit: 90 pairs, translation "Wort N" for "word N".
    std::ofstream list(dir_ / "liste.tsv");
    for (int i = 1; i <= 90; ++i)
      list << "word " << i << "\tWort " << i << (i % 7 == 0 ? " (Pl. Wörter)" : "") << "\n";
    // Closing flushes the buffered rows; the import on the next line opens the file by name and
    // could otherwise find it incomplete.
    list.close();
    ASSERT_EQ(Run({"import", (dir_ / "liste.tsv").string(), data().string()}), vokabel::ExitSuccess) << err_;
  }
  void TearDown() override { fs::remove_all(dir_); }

  int Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = vokabel::RunVokabel(args, out, err);
    out_ = out.str();
    err_ = err.str();
    return status;
  }
  fs::path data() const { return dir_ / "vokabel.dat"; }

  fs::path dir_;
  std::string out_, err_;
};

TEST_F(ClassTest, ThreeVariantsOfTwentyPairsWithTheirKeys) {
  const fs::path sheet = dir_ / "test.txt";
  ASSERT_EQ(Run({"test", "--bloecke", "1-2", "--paare", "20", "--varianten", "3", "--titel", "Englisch 7b",
                 "--seed", "4711", "--ausgabe", sheet.string(), data().string()}),
            vokabel::ExitSuccess)
      << err_;
  const std::string text = Slurp(sheet);
  ASSERT_TRUE(text.ends_with('\f'));
  std::vector<std::string> pages = Split(text, '\f');
  pages.pop_back();  // after the last form feed
  ASSERT_EQ(pages.size(), 6u) << "three sheets, three keys";
  std::vector<std::vector<std::string>> asked(3), keyed(3);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    std::vector<std::string> lines = Split(pages[p], '\n');
    // Each page ends with a newline before its form feed, which leaves one empty part that would
    // count as a line.
    lines.pop_back();
    EXPECT_LE(lines.size(), 66u);
    for (const std::string& line : lines) EXPECT_LE(Characters(line), 80u) << line;
    // Sheets come first and keys after them in the same order: p = 1 and p = 4 both give 'B'.
    const char variant = static_cast<char>('A' + p % 3);
    EXPECT_TRUE(lines[0].starts_with("Englisch 7b")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(std::string(p < 3 ? "Variante " : "Lösungen Variante ") + variant))
        << lines[0];
    for (const std::string& line : lines) {
      // Only a numbered question has ". word " this near the start of its line. In "  1. word 42"
      // the full stop is at index 3; a match beyond 4 is other text.
      const std::size_t word = line.find(". word ");
      if (word == std::string::npos || word > 4) continue;
      // Skips the 7 characters of ". word " and takes the digits: with the full stop at 3, they
      // start at 10 and end before 12, giving "42". If the line ends with the digits, substr clips
      // the oversized length.
      const std::string number =
          line.substr(word + 7, line.find_first_not_of("0123456789", word + 7) - word - 7);
      if (p < 3) {
        EXPECT_NE(line.find("____"), std::string::npos) << line;
        asked[p].push_back(number);
      } else {
        // The key: each question with its solution.
        EXPECT_NE(line.find(" = Wort " + number), std::string::npos) << line;
        keyed[p - 3].push_back(number);
      }
    }
  }
  for (int v = 0; v < 3; ++v) {
    EXPECT_NE(pages[static_cast<std::size_t>(v)].find("Name: "), std::string::npos);
    EXPECT_NE(pages[static_cast<std::size_t>(v)].find("Punkte: ____ von 20"), std::string::npos);
    EXPECT_NE(pages[static_cast<std::size_t>(v) + 3].find("zusammen 20"), std::string::npos);
  }
  // 20 questions each, solved in the same order; the sheets differ in choice or order.
  for (int v = 0; v < 3; ++v) {
    const auto& questions = asked[static_cast<std::size_t>(v)];
    EXPECT_EQ(questions.size(), 20u);
    // A set drops repeats, so it reaches 20 only when all the numbers differ.
    EXPECT_EQ(std::set<std::string>(questions.begin(), questions.end()).size(), 20u) << "no pair twice";
    EXPECT_EQ(keyed[static_cast<std::size_t>(v)], questions);
  }
  EXPECT_NE(asked[0], asked[1]);
  EXPECT_NE(asked[1], asked[2]);
  EXPECT_NE(asked[0], asked[2]);

  // The same seed gives the same set.
  const fs::path again = dir_ / "again.txt";
  // The arguments match the first run except for the output path. The files are compared byte for
  // byte, so nothing that changes from run to run may appear on a sheet.
  ASSERT_EQ(Run({"test", "--bloecke", "1-2", "--paare", "20", "--varianten", "3", "--titel", "Englisch 7b",
                 "--seed", "4711", "--ausgabe", again.string(), data().string()}),
            vokabel::ExitSuccess);
  EXPECT_EQ(Slurp(again), text);
}

TEST_F(ClassTest, PrintedThroughThePrinterSettingInTheCodePageWithCrLf) {
  const fs::path printer = dir_ / "drucker.prn";
  ASSERT_EQ(::setenv("DOS_PRINTER", printer.c_str(), 1), 0);
  // The status is kept and asserted only after unsetenv, because a failing ASSERT returns at once
  // and would leave DOS_PRINTER set for later tests in this process.
  const int status = Run({"test", "--bloecke", "1-1", "--paare", "5", "--richtung", "D/F", data().string()});
  ::unsetenv("DOS_PRINTER");
  ASSERT_EQ(status, vokabel::ExitSuccess) << err_;
  const std::string bytes = Slurp(printer);
  // The literal is split because a hex escape takes every hex digit that follows: "\x9Abe" would
  // be read as one number.
  EXPECT_NE(bytes.find("\x9A"
                       "bersetzen Sie in die Fremdsprache."),
            std::string::npos)
      << "Ü in code page 437";
  EXPECT_NE(bytes.find("\r\n  1. Wort "), std::string::npos);
  // One form feed for the sheet and one for its key, as no --varianten is given.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 2);
  // C3 is the first byte of ä, ö, ü and ß in UTF-8, so a single unconverted umlaut would be found
  // here.
  EXPECT_EQ(bytes.find("\xC3"), std::string::npos) << "no UTF-8 to a printer file";
}

TEST_F(ClassTest, BadRequestsAreOneGermanLineAndNothingPrinted) {
  // Each row breaks one rule and is otherwise valid, so a refusal can be traced to that rule.
  // Variants are lettered from 'A', which leaves no letter for a 27th; the last row leaves out the
  // blocks.
  const std::vector<std::vector<std::string>> Requests = {
      {"--bloecke", "2-4", "--paare", "5"},  // past the file's 3 blocks
      {"--bloecke", "0-1", "--paare", "5"},
      {"--bloecke", "3-3", "--paare", "5"},   // block 3 holds 4 pairs
      {"--bloecke", "1-2", "--paare", "31"},  // more than a page takes
      {"--bloecke", "1-2", "--paare", "5", "--varianten", "0"},
      {"--bloecke", "1-2", "--paare", "5", "--varianten", "27"},
      {"--bloecke", "1-2", "--paare", "5", "--richtung", "F-D"},
      {"--paare", "5"},
  };
  // Taken by value because the command name, output file and data file are added to each copy
  // below.
  for (std::vector<std::string> args : Requests) {
    std::string shown;
    for (const std::string& arg : args) shown += arg + " ";
    SCOPED_TRACE(shown);
    args.insert(args.begin(), "test");
    args.push_back("--ausgabe");
    args.push_back((dir_ / "test.txt").string());
    args.push_back(data().string());
    EXPECT_EQ(Run(args), vokabel::ExitUsage);
    EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 1) << err_;
    EXPECT_TRUE(err_.starts_with("vokabel: ")) << err_;
    // The same output name serves all rows, so a file written by one of them would fail the later
    // ones too.
    EXPECT_FALSE(fs::exists(dir_ / "test.txt"));
  }
}

}  // namespace
