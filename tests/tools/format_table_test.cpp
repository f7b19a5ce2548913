// Every row of the format table reaches every place that lists the formats:
// the help, the --format option and its complaint, recognition by content and
// by name, and export followed by import. A new row is tested here without a
// line more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "tools/vokabel/command_line.h"
#include "tools/vokabel/format_detection.h"
#include "tools/vokabel/list_options.h"
#include "tools/vokabel/record_list.h"

namespace {

namespace fs = std::filesystem;

// Takes the format table itself as the list of expectations: the tests loop over its rows and ask
// the help, the option parser, the recognition functions and the command line about each one. Rows
// are compared by address, so an answer has to point into the table and not at an equal copy. The
// last test closes the circle by exporting the same records in each format and importing them
// again without naming it.
std::string RunTool(const std::vector<std::string>& args, int expected) {
  std::ostringstream out, err;
  EXPECT_EQ(vokabel::RunVokabel(args, out, err), expected) << err.str();
  return out.str() + err.str();
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FormatTable, HelpShowsEveryRowWithItsEndingsAndText) {
  const std::string help = RunTool({"--help"}, vokabel::ExitSuccess);
  const std::size_t formatOption = help.find("  --format FORMAT");
  ASSERT_NE(formatOption, std::string::npos);
  // Only the option's own line is searched for names, since they also stand elsewhere in the help.
  const std::string optionLine = help.substr(formatOption, help.find('\n', formatOption) - formatOption);
  for (const vokabel::FormatRow& row : vokabel::ListFormats()) {
    SCOPED_TRACE(row.Name);
    EXPECT_NE(optionLine.find(" " + std::string(row.Name)), std::string::npos) << optionLine;
    std::string_view lines = row.Help;
    std::string indent = "\n  " + std::string(row.Name);
    // Pads to ten characters including the newline, so the help text starts after nine columns:
    // "csv" gets four spaces. A name longer than seven characters would be cut here and not be
    // found.
    indent.resize(10, ' ');
    while (!lines.empty()) {
      // The last line of a row's text may have no newline; find then gives npos, and min turns
      // that into the rest of the text.
      const std::size_t end = std::min(lines.find('\n'), lines.size());
      EXPECT_NE(help.find(indent + std::string(lines.substr(0, end)) + "\n"), std::string::npos)
          << lines.substr(0, end);
      // Steps over the newline as well, but never past the end, which remove_prefix does not
      // allow.
      lines.remove_prefix(std::min(end + 1, lines.size()));
      indent = "\n         ";
    }
    for (const std::string_view ending : row.Endings)
      EXPECT_NE(help.find(" " + std::string(ending) + ","), std::string::npos) << ending;
  }
}

TEST(FormatTable, FormatOptionTakesEveryRowAndNamesThemAllWhenWrong) {
  const vokabel::ListOptions wrong = vokabel::ParseListOptions({"--format", "xyz"}, true);
  for (const vokabel::FormatRow& row : vokabel::ListFormats()) {
    SCOPED_TRACE(row.Name);
    // The parser is told whether it serves import or export, and each format has to be accepted
    // for both.
    for (const bool forImport : {true, false}) {
      const vokabel::ListOptions options =
          vokabel::ParseListOptions({"--format", std::string(row.Name)}, forImport);
      EXPECT_EQ(options.Problem, "");
      ASSERT_TRUE(options.Format);
      // Compares addresses, which works because the loop holds a reference to the row and not a
      // copy.
      EXPECT_EQ(*options.Format, &row);
    }
    EXPECT_NE(wrong.Problem.find(" " + std::string(row.Name)), std::string::npos) << wrong.Problem;
  }
}

TEST(FormatTable, EveryEndingChoosesItsRowWhereTheContentDoesNotTell) {
  for (const vokabel::FormatRow& row : vokabel::ListFormats()) {
    for (const std::string_view ending : row.Endings) {
      std::string upper(ending);
      // The lambda takes unsigned char because toupper is undefined for negative values, which a
      // plain char can hold.
      std::transform(upper.begin(), upper.end(), upper.begin(),
                     [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
      EXPECT_EQ(vokabel::FormatByName("Liste" + upper), &row) << ending;
      // "wort" has no tab, comma or semicolon and no --format is passed, so only the file name is
      // left to decide.
      const auto chosen = vokabel::ChooseFormat(std::nullopt, "wort\n", "liste" + std::string(ending), {});
      // The variant holds either the chosen row or a message; the message is read only when this
      // check fails.
      ASSERT_TRUE(std::holds_alternative<vokabel::ListFormat>(chosen)) << std::get<std::string>(chosen);
      EXPECT_EQ(std::get<vokabel::ListFormat>(chosen), &row) << ending;
    }
  }
  // No row may claim .txt, so such a name leaves the choice open.
  EXPECT_EQ(vokabel::FormatByName("liste.txt"), std::nullopt);
}

// Through the command line: export in the row's format to a file whose name
// says nothing, then import it with the format recognised by its content.
TEST(FormatTable, EveryRowIsRecognisedAndComesBackWhole) {
  std::string pattern = (fs::temp_directory_path() / "format_table_test_XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << pattern;
  const fs::path dir = pattern;
  {
    std::ofstream list(dir / "start.tsv", std::ios::binary);
    // The texts hold what the formats must quote or escape: a leading #, quotes, a semicolon, a
    // comma, angle brackets, an ampersand and a letter outside ASCII. The backslash keeps the
    // second line from being read as a comment.
    list << "house\tHaus\n\\#1\tNummer eins\nna\xC3\xAFve; \"quoted\", <b>\tnaiv & mehr\nsea\tdie See, -n\n";
  }
  const fs::path data = dir / "start.dat";
  RunTool({"import", (dir / "start.tsv").string(), data.string()}, vokabel::ExitSuccess);
  const std::string records = Slurp(data);
  for (const vokabel::FormatRow& row : vokabel::ListFormats()) {
    SCOPED_TRACE(row.Name);
    // RunTool appends the error output, so a notice printed during export would end up in the list
    // and disturb the import.
    const std::string list =
        RunTool({"export", "--format", std::string(row.Name), data.string()}, vokabel::ExitSuccess);
    const vokabel::Detection seen = vokabel::DetectByContent(list);
    ASSERT_TRUE(seen.Format);
    EXPECT_EQ(*seen.Format, &row) << seen.LooksLike;
    {
      // Opening truncates the file, so each round replaces the previous format's list; the inner
      // block closes it before the import reads it.
      std::ofstream out(dir / "liste", std::ios::binary);
      out << list;
    }
    const fs::path back = dir / (std::string(row.Name) + ".dat");
    RunTool({"import", (dir / "liste").string(), back.string()}, vokabel::ExitSuccess);
    // Compares the raw data files, so the order and padding of the records have to survive as well
    // as their words.
    EXPECT_EQ(Slurp(back), records) << list;
  }
  fs::remove_all(dir);
}

}  // namespace
