// `vokabel test`: the printed sheets and answer key of a class test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/vokabel/command_line.h"
#include "vocab/vocabulary.h"

namespace {

namespace fs = std::filesystem;

// Reads the bytes as they are, because the tests tell CR LF from LF and code page 437 from UTF-8.
// A file that can't be opened reads as an empty string.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds one fixed-width record: the foreign word padded with blanks to its field width, then the
// German side padded to the record length. Both arguments are taken as bytes of the data file, so
// an umlaut must already be its single code page byte. A text too long for its field is cut off by
// resize without a word.
std::string Record(const std::string& foreign, const std::string& german) {
  std::string record = foreign;
  record.resize(vocab::ForeignWordWidth, ' ');
  record += german;
  record.resize(vocab::RecordLength, ' ');
  return record;
}

// The text behind the last separator is a part too, even when it is empty: "a\fb\f" split at "\f"
// gives "a", "b" and "". The separator must not be empty, or the search would not move on.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

// Strips blanks only, so a stray tab or CR stays in the text and makes a comparison fail.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

class PrintedClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters inside the string itself, so dir_ can take the name only
    // after the call.
    std::string pattern = (fs::temp_directory_path() / "vokabel_class_test_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << pattern;
    dir_ = pattern;
    // The value is copied before setenv runs, since the pointer from getenv may not outlive a
    // change to the environment. TearDown puts it back, or unsets the variable if there was none.
    if (const char* old = std::getenv("DOS_PRINTER")) savedPrinter_ = old;
    ::setenv("DOS_PRINTER", printer().c_str(), 1);
    // Two full blocks and a third of two pairs. Some pairs have both sides
    // as long as a record allows, so the key must break their lines; "ö"
    // shows the code page of the printer file.
    std::string bytes;
    // A block holds 43 pairs, so the 88 records make block 1 from 1 to 43, block 2 from 44 to 86
    // and block 3 with 87 and 88. Every text carries its record number, which keeps all prompts
    // distinct and lets a test tell which block a question came from.
    for (int n = 1; n <= 88; ++n) {
      const std::string number = std::to_string(n);
      std::string foreign = "mot" + number, german = "das Wort " + number + (n == 7 ? " (schön)" : "");
      // Applies to records 3, 13 and so on up to 83. For 13 the foreign side is 29 times "f" and
      // "13", which is 31 characters, and the German side is 43 times "g" and "13", which is 45.
      if (n % 10 == 3) {
        foreign = std::string(31 - number.size(), 'f') + number;
        german = std::string(45 - number.size(), 'g') + number;
      }
      // The data file gets the one byte 0x94 for "ö", while pairs_ below keeps the UTF-8 spelling.
      // Tests that read code page output must therefore translate this one text before they look
      // it up.
      bytes += Record(foreign, german == "das Wort 7 (schön)" ? "das Wort 7 (sch\x94n)" : german);
      // Stored in both directions, so a prompt finds its solution whichever side was asked.
      pairs_[foreign] = german;
      pairs_[german] = foreign;
    }
    std::ofstream(data(), std::ios::binary) << bytes;
  }
  void TearDown() override {
    if (savedPrinter_) {
      ::setenv("DOS_PRINTER", savedPrinter_->c_str(), 1);
    } else {
      ::unsetenv("DOS_PRINTER");
    }
    fs::remove_all(dir_);
  }
  // Empties both streams first, so out_ and err_ hold the output of the latest run alone.
  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    args.insert(args.begin(), "test");
    return vokabel::RunVokabel(args, out_, err_);
  }
  fs::path data() const { return dir_ / "vokabel.dat"; }
  fs::path printer() const { return dir_ / "prn.txt"; }

  fs::path dir_;
  std::optional<std::string> savedPrinter_;
  std::map<std::string, std::string> pairs_;  // prompt to solution, UTF-8
  std::ostringstream out_, err_;
};

// The number and the text after it of every numbered line of a page.
std::vector<std::pair<int, std::string>> NumberedLines(const std::vector<std::string>& lines) {
  // A numbered line has its number right-aligned in three columns, then a dot and a blank: "  7.
  // mot7" gives 7 and "mot7". stoi skips the leading blanks. Lines without a digit in the third
  // column, such as the continuation of a long key row, are passed over.
  std::vector<std::pair<int, std::string>> numbered;
  for (const std::string& line : lines) {
    if (line.size() > 5 && line[3] == '.' && line[4] == ' ' &&
        std::isdigit(static_cast<unsigned char>(line[2])))
      numbered.emplace_back(std::stoi(line.substr(0, 3)), line.substr(5));
  }
  return numbered;
}

// Checks the layout of every page, then uses the prompts collected from the sheets to look up each
// answer on the key pages. DOS_PRINTER names a plain file here, so the printed job can be read
// back.
TEST_F(PrintedClassTest, ThreeVariantsPrintAsPagesWithAKeyForEveryQuestion) {
  ASSERT_EQ(Run({"--bloecke", "1-2", "--richtung", "gemischt", "--paare", "20", "--varianten", "3", "--titel",
                 "Französisch 7b", data().string()}),
            vokabel::ExitSuccess)
      << err_.str();
  std::string printed = Slurp(printer());
  // The printer file is code page 437 with CR LF, like the trainer's print.
  EXPECT_NE(printed.find("L\x94sungen"), std::string::npos);
  // 0xC3 is the first UTF-8 byte of ä, ö, ü and ß, so one such byte would give away text that was
  // not converted.
  EXPECT_EQ(printed.find("\xC3"), std::string::npos) << "UTF-8 in the printer file";
  // Each page ends with a form feed, which leaves an empty last part after the split; pop_back
  // below relies on it.
  ASSERT_EQ(printed.back(), '\f');
  std::vector<std::string> pages = Split(printed, "\f");
  pages.pop_back();
  ASSERT_EQ(pages.size(), 6u) << "three sheets, three key pages";
  std::vector<std::vector<std::string>> sheetPrompts;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    // Pages 0 to 2 are the sheets A to C and pages 3 to 5 their keys, so the remainder by 3 gives
    // the letter for both.
    const std::string letter(1, static_cast<char>('A' + p % 3));
    std::string page = pages[p];
    ASSERT_TRUE(page.ends_with("\r\n"));
    // The first LF must be the one of a CR LF pair. After the split any CR or LF still inside a
    // line is a lone one, which the character check below catches.
    ASSERT_EQ(page.find('\n'), page.find("\r\n") + 1);
    std::vector<std::string> lines = Split(page.substr(0, page.size() - 2), "\r\n");
    EXPECT_LE(lines.size(), 66u);
    for (const std::string& line : lines) {
      // Bytes equal columns here, because code page 437 uses one byte for each character.
      EXPECT_LE(line.size(), 80u) << line;
      // The explicit length 5 keeps the NUL in the search set; without it the string would end
      // before it.
      EXPECT_EQ(line.find_first_of(std::string("\n\r\f\t\0", 5)), std::string::npos) << line;
    }
    const std::vector<std::pair<int, std::string>> numbered = NumberedLines(lines);
    // Must stop the test on failure, since the next loop reads the first 20 entries by index.
    ASSERT_GE(numbered.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(numbered[i].first, i + 1);
    if (p < 3) {
      EXPECT_TRUE(lines[0].starts_with("Franz\x94sisch 7b") && lines[0].ends_with(" Variante " + letter))
          << lines[0];
      for (const char* field : {"Name: _", "Klasse: _", "Datum: _", "Punkte: ____ von 20"})
        EXPECT_NE(page.find(field), std::string::npos) << field;
      ASSERT_EQ(numbered.size(), 20u);
      std::vector<std::string> prompts;
      for (const auto& [number, text] : numbered) {
        EXPECT_TRUE(text.ends_with("__")) << "a line to write on: " << text;
        // The writing line starts after at least two blanks, and a prompt has single blanks only,
        // so the cut falls behind the prompt.
        prompts.push_back(Trimmed(text.substr(0, text.find("  __"))));
        EXPECT_EQ(
            pairs_.count(prompts.back() == "das Wort 7 (sch\x94n)" ? "das Wort 7 (schön)" : prompts.back()),
            1u)
            << prompts.back();
      }
      // The key pages come after all sheets and read these lists by index, page 3 using list 0.
      sheetPrompts.push_back(prompts);
      continue;
    }
    EXPECT_TRUE(lines[0].ends_with(" L\x94sungen Variante " + letter)) << lines[0];
    EXPECT_NE(lines.back().find("Punkte: 1 je richtige Antwort, zusammen 20"), std::string::npos);
    // Each key row, or the row below a long one, pairs the sheet's prompt
    // with its solution.
    for (int i = 0; i < 20; ++i) {
      const std::string shown = sheetPrompts[p - 3][i];
      std::string solution = pairs_.at(shown == "das Wort 7 (sch\x94n)" ? "das Wort 7 (schön)" : shown);
      if (solution == "das Wort 7 (schön)") solution = "das Wort 7 (sch\x94n)";
      const std::string start = std::to_string(i + 1) + ". " + shown;
      // The question number is part of the search text, so "1. mot5" finds row 1 and not row 11.
      // The row is trimmed first because its number is right-aligned.
      const auto row = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return Trimmed(line).starts_with(start);
      });
      ASSERT_NE(row, lines.end()) << start;
      const std::string rest = Trimmed(Trimmed(*row).substr(start.size()));
      // A long pair does not fit on one row: 5 columns of number, 31 of prompt, 2 for "= " and 45
      // of solution make 83, more than 80. The solution then stands alone on the next row, and the
      // points line at the bottom ensures there is one.
      EXPECT_EQ(rest.empty() ? Trimmed(*(row + 1)) : rest, "= " + solution) << start;
    }
  }
  // Each variant its own order; the mixed direction asks both sides.
  EXPECT_NE(sheetPrompts[0], sheetPrompts[1]);
  EXPECT_NE(sheetPrompts[0], sheetPrompts[2]);
  EXPECT_NE(sheetPrompts[1], sheetPrompts[2]);
  // The German sides begin with "das Wort" or the filler "g", the foreign ones with "mot" or "f".
  // Of 20 mixed questions exactly half must ask the German side.
  const auto asksGerman = [](const std::string& prompt) {
    return prompt.starts_with("das Wort") || prompt[0] == 'g';
  };
  EXPECT_EQ(std::count_if(sheetPrompts[0].begin(), sheetPrompts[0].end(), asksGerman), 10);
}

TEST_F(PrintedClassTest, ASeedRepeatsTheSetAndAnOutputFileIsUtf8Text) {
  const fs::path first = dir_ / "a.txt", again = dir_ / "b.txt", other = dir_ / "c.txt";
  const std::vector<std::string> set = {"--bloecke", "2",  "--richtung",  "D/F",
                                        "--paare",   "10", "--varianten", "2"};
  // The same seed must give the same bytes and another seed different ones. The first element
  // spells out std::pair so that the other two can take their type from it.
  for (const auto& [path, seed] : {std::pair{first, "17"}, {again, "17"}, {other, "18"}}) {
    std::vector<std::string> args = set;
    args.insert(args.end(), {"--seed", seed, "--ausgabe", path.string(), data().string()});
    ASSERT_EQ(Run(args), vokabel::ExitSuccess) << err_.str();
    EXPECT_NE(out_.str().find("--seed " + std::string(seed)), std::string::npos) << out_.str();
  }
  const std::string text = Slurp(first);
  EXPECT_EQ(text, Slurp(again));
  EXPECT_NE(text, Slurp(other));
  EXPECT_NE(text.find("Lösungen Variante B"), std::string::npos);
  EXPECT_NE(text.find("Vokabeltest"), std::string::npos) << "the title without --titel";
  EXPECT_NE(text.find("Übersetzen Sie in die Fremdsprache."), std::string::npos);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  // Two variants with one sheet and one key page each end in four form feeds.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 4);
  EXPECT_FALSE(fs::exists(printer()));
  // Block 2 alone: questions from records 44 to 86 only, asked in German.
  for (const auto& [number, prompt] : NumberedLines(Split(text, "\n"))) {
    // Both sheets and key rows are cut at the first double blank, which leaves the prompt: "das
    // Wort 57" then yields 57. A word without digits at its end is skipped, as stoi would throw on
    // an empty string.
    const std::string word = Trimmed(prompt.substr(0, prompt.find("  ")));
    const std::string record = word.substr(word.find_last_not_of("0123456789") + 1);
    if (!record.empty()) {
      EXPECT_TRUE(std::stoi(record) >= 44 && std::stoi(record) <= 86) << prompt;
    }
  }
}

TEST_F(PrintedClassTest, APrintCommandGetsUtf8AndItsRefusalIsAFailure) {
  ::setenv("DOS_PRINTER", ("|cat > " + (dir_ / "job.txt").string()).c_str(), 1);
  // A DOS_PRINTER value that starts with "|" is run as a command and receives the job on its
  // standard input. The job is UTF-8 but keeps CR LF. The lower-case "f/d" shows that case does
  // not matter for the direction.
  ASSERT_EQ(Run({"--bloecke", "1", "--richtung", "f/d", "--paare", "5", "--varianten", "1", data().string()}),
            vokabel::ExitSuccess)
      << err_.str();
  const std::string job = Slurp(dir_ / "job.txt");
  EXPECT_NE(job.find("Lösungen Variante A\r\n"), std::string::npos);
  EXPECT_NE(job.find("Übersetzen Sie ins Deutsche."), std::string::npos);
  EXPECT_EQ(std::count(job.begin(), job.end(), '\f'), 2);
  // A spooler that refuses the job is a failure, never "gedruckt".
  ::setenv("DOS_PRINTER", "|exit 3", 1);
  EXPECT_EQ(Run({"--bloecke", "1", "--richtung", "F/D", "--paare", "5", "--varianten", "1", data().string()}),
            vokabel::ExitBadInput);
  EXPECT_NE(err_.str().find("Kein Drucker vorhanden (DOS_PRINTER=|exit 3, Fehler 68)"), std::string::npos)
      << err_.str();
  EXPECT_EQ(out_.str(), "");
}

TEST_F(PrintedClassTest, BadInputIsOneGermanLineExitTwoAndNothingPrinted) {
  struct Case {
    std::vector<std::string> Args;
    std::string Said;
  };
  // 44 pairs exceed both block 1 and the limit of 30 questions, so that case also fixes which
  // complaint comes first. The 31 pairs are there in blocks 1 to 3, which leaves only the limit.
  // Two questions can stand in just two orders, hence no third variant from block 3.
  const std::vector<Case> cases = {
      {{"--bloecke", "1-4"}, "hat nur 3 Blöcke (88 Vokabeln)"},
      {{"--bloecke", "4"}, "hat nur 3 Blöcke"},
      {{"--bloecke", "0-1"}, "Blocknummern ab 1"},
      {{"--bloecke", "3-1"}, "der erste Block steht hinter dem letzten"},
      {{"--bloecke", "1-x"}, "Blocknummern ab 1"},
      {{"--bloecke", "1", "--paare", "44"}, "Block 1 enthält nur 43 Vokabeln"},
      {{"--bloecke", "1-3", "--paare", "31"}, "höchstens 30 Fragen"},
      {{"--paare", "0"}, "--paare braucht eine Zahl ab 1"},
      {{"--varianten", "0"}, "--varianten braucht eine Zahl von 1 bis 26"},
      {{"--varianten", "27"}, "--varianten braucht eine Zahl von 1 bis 26"},
      {{"--bloecke", "3", "--paare", "2", "--varianten", "3"}, "nur 2 verschiedene Blätter"},
      {{"--richtung", "F-D"}, "unbekannte Richtung „F-D“; möglich sind F/D, D/F und gemischt"},
      {{"--titel", std::string(61, 'T')}, "höchstens 60 Zeichen"},
      {{"--titel", "Test €"}, "Codepage 437"},
      {{"--farbe", "rot"}, "unbekannte Option --farbe"},
  };
  for (const Case& test : cases) {
    std::vector<std::string> args = {"--bloecke", "1-2", "--richtung",  "gemischt",
                                     "--paare",   "20",  "--varianten", "3"};
    // Later options win, so each case only names what it changes.
    args.insert(args.end(), test.Args.begin(), test.Args.end());
    args.push_back(data().string());
    SCOPED_TRACE(test.Said);
    EXPECT_EQ(Run(args), vokabel::ExitUsage);
    EXPECT_NE(err_.str().find(test.Said), std::string::npos) << err_.str();
    const std::string said = err_.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(err_.str().starts_with("vokabel: ")) << err_.str();
    EXPECT_EQ(out_.str(), "");
    EXPECT_FALSE(fs::exists(printer()));
  }
  // Run apart from the table because the arguments shared by its cases already contain --bloecke.
  EXPECT_EQ(Run({"--richtung", "F/D", "--paare", "5", data().string()}), vokabel::ExitUsage);
  EXPECT_NE(err_.str().find("--bloecke fehlt"), std::string::npos) << err_.str();
  EXPECT_FALSE(fs::exists(printer()));
}

// The output is never the vocabulary itself nor a file another program
// holds: either would lose the pairs.
TEST_F(PrintedClassTest, AnOutputThatIsTheVocabularyOrHeldByAnotherIsRefused) {
  const std::string before = Slurp(data());
  // Ends with --ausgabe, so the first name appended is the output and the second the vocabulary.
  const std::vector<std::string> set = {"--bloecke", "1", "--richtung", "F/D", "--paare", "5", "--ausgabe"};
  std::vector<std::string> args = set;
  args.insert(args.end(), {data().string(), data().string()});
  EXPECT_EQ(Run(args), vokabel::ExitUsage);
  EXPECT_NE(err_.str().find("ist die Vokabeldatei selbst"), std::string::npos) << err_.str();
  EXPECT_EQ(Slurp(data()), before);

  const fs::path held = dir_ / "held.dat";
  std::ofstream(held, std::ios::binary) << before;
  // A flock lock belongs to the open file and not to the process, so this descriptor blocks the
  // tool's own open although both run in the same process.
  const int fd = ::open(held.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  args = set;
  args.insert(args.end(), {held.string(), data().string()});
  err_.str("");
  EXPECT_EQ(Run(args), vokabel::ExitBadInput);
  EXPECT_NE(err_.str().find("von einem anderen Programm benutzt"), std::string::npos) << err_.str();
  ::close(fd);
  // If the output were truncated before the lock was tried, the file would be empty here.
  EXPECT_EQ(Slurp(held), before);
}

}  // namespace
