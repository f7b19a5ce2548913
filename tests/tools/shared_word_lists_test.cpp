// The real word lists of other programs beside the project (never copied
// into it): each one imports, with no option or with the options its refusal
// names, or is refused with one message line that names what to do. Skipped
// where the lists are not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/vokabel/command_line.h"

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> SharedLists() {
  if (const char* given = std::getenv("LEXIKANT_WORD_LISTS")) return fs::path(given);
  const fs::path source = LEXIKANT_SOURCE_DIR;
  for (const fs::path& candidate : {source / "../shared/word-lists", source / "../../shared/word-lists"}) {
    if (fs::is_directory(candidate)) return candidate;
  }
  return std::nullopt;
}

struct Outcome {
  int Status = 0;
  std::string Err;
};

Outcome Import(const fs::path& list, const std::vector<std::string>& options, const fs::path& data) {
  fs::remove(data);
  std::vector<std::string> args{"import"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(list.string());
  args.push_back(data.string());
  std::ostringstream out, err;
  const int status = vokabel::RunVokabel(args, out, err);
  return {status, err.str()};
}

// The options without a value of the user's own that a refusal names.
std::vector<std::string> Suggested(const std::string& refusal) {
  std::vector<std::string> options;
  for (const char* option : {"--kuerzen", "--ueberspringen"}) {
    if (refusal.find(option) != std::string::npos) options.push_back(option);
  }
  if (refusal.find("--encoding latin1") != std::string::npos) {
    options.push_back("--encoding");
    options.push_back("latin1");
  }
  return options;
}

TEST(SharedWordLists, EachImportsWithWhatItsRefusalSuggestsOrIsRefusedInOneLine) {
  const std::optional<fs::path> lists = SharedLists();
  if (!lists) GTEST_SKIP() << "no shared word lists beside the project";
  std::string pattern = (fs::temp_directory_path() / "shared_word_lists_test_XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path data = fs::path(pattern) / "vokabel.dat";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(*lists)) {
    const std::string name = entry.path().filename();
    if (entry.is_regular_file() && name != "README.md" && name != "SOURCES.txt" && !name.ends_with(".dtd"))
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  int plain = 0, shortened = 0, withSuggested = 0, refused = 0;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    Outcome outcome = Import(file, {}, data);
    if (outcome.Status == vokabel::ExitSuccess) ++plain;
    if (Import(file, {"--kuerzen"}, data).Status == vokabel::ExitSuccess) ++shortened;
    // Follow the refusals as a user would, each time adding what it names.
    std::vector<std::string> options;
    for (int round = 0; round < 3 && outcome.Status != vokabel::ExitSuccess; ++round) {
      std::vector<std::string> more = Suggested(outcome.Err);
      std::erase_if(more, [&](const std::string& option) {
        return option != "latin1" && std::find(options.begin(), options.end(), option) != options.end();
      });
      if (more.empty()) break;
      options.insert(options.end(), more.begin(), more.end());
      outcome = Import(file, options, data);
    }
    if (outcome.Status == vokabel::ExitSuccess) {
      ++withSuggested;
      continue;
    }
    ++refused;
    EXPECT_EQ(outcome.Status, vokabel::ExitBadInput);
    EXPECT_EQ(std::count(outcome.Err.begin(), outcome.Err.end(), '\n'), 1) << outcome.Err;
    std::cout << file.filename().string() << ": " << outcome.Err;
  }
  std::cout << files.size() << " lists: " << plain << " import with no option, " << shortened
            << " with --kuerzen, " << withSuggested << " with what the refusals name, " << refused
            << " refused in one line\n";
  fs::remove_all(pattern);
}

}  // namespace
