// `vokabel import/export --sammlung NAME` on the user's collections.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/vokabel/command_line.h"

namespace {

namespace fs = std::filesystem;

class VokabelCollectionTest : public ::testing::Test {
 protected:
  // Pointing XDG_DATA_HOME at a fresh directory makes the tool look for collections under root_
  // and keeps the tests away from the user's own.
  void SetUp() override {
    char pattern[] = "/tmp/lexikant_vokabel_collection_XXXXXX";
    root_ = ::mkdtemp(pattern);
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("XDG_DATA_HOME")) saved_ = old;
    ::setenv("XDG_DATA_HOME", root_.c_str(), 1);
    std::ofstream(root_ / "list.txt") << "chat\tdie Katze\n";
  }
  void TearDown() override {
    // The optional tells a variable that was unset from one that was set but empty, and each is
    // restored as it was.
    if (saved_) {
      ::setenv("XDG_DATA_HOME", saved_->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    fs::remove_all(root_);
  }
  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return vokabel::RunVokabel(args, out_, err_);
  }
  fs::path Collection(const std::string& name) const { return root_ / "lexikant/sammlungen" / name; }

  fs::path root_;
  std::optional<std::string> saved_;
  std::ostringstream out_, err_;
};

TEST_F(VokabelCollectionTest, ImportAndExportFindTheCollectionsOwnFile) {
  fs::create_directories(Collection("fr"));
  fs::create_directories(Collection("es"));
  // The unnamed streams only create empty files. Import has to pick the lower-case file in fr, add
  // one record of 76 bytes to it, and leave es at 0 bytes.
  std::ofstream(Collection("fr") / "vokabel.dat");  // the trainer takes any case
  std::ofstream(Collection("es") / "VOKABEL.DAT");
  EXPECT_EQ(Run({"import", "--sammlung", "fr", (root_ / "list.txt").string()}), vokabel::ExitSuccess)
      << err_.str();
  EXPECT_EQ(fs::file_size(Collection("fr") / "vokabel.dat"), 76u);
  EXPECT_FALSE(fs::exists(Collection("fr") / "VOKABEL.DAT"));
  EXPECT_EQ(fs::file_size(Collection("es") / "VOKABEL.DAT"), 0u);
  EXPECT_EQ(Run({"export", "-s", "fr"}), vokabel::ExitSuccess) << err_.str();
  EXPECT_EQ(out_.str(), "chat\tdie Katze\n");
}

TEST_F(VokabelCollectionTest, ABadNameOrAMissingCollectionIsRefusedAndNothingIsMade) {
  // "../x" would lead out of the collections directory and is a usage error. "neu" is a valid name
  // without a directory, so it counts as bad input.
  EXPECT_EQ(Run({"import", "--sammlung", "../x", (root_ / "list.txt").string()}), vokabel::ExitUsage);
  EXPECT_NE(err_.str().find("kein gültiger Name"), std::string::npos) << err_.str();
  EXPECT_EQ(Run({"export", "-s", "a b"}), vokabel::ExitUsage);
  EXPECT_EQ(Run({"import", "--sammlung", "neu", (root_ / "list.txt").string()}), vokabel::ExitBadInput);
  EXPECT_NE(err_.str().find("lexikant --sammlung neu"), std::string::npos) << err_.str();
  EXPECT_EQ(Run({"export", "--sammlung", "neu"}), vokabel::ExitBadInput);
  // SetUp never creates this directory, so finding it would mean that a refused command had made
  // it.
  EXPECT_FALSE(fs::exists(root_ / "lexikant"));
}

}  // namespace
