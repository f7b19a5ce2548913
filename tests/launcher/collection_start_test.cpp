/*
 * Sets up vocabulary collections on real files and checks what is created, kept, refused and
 * listed. The fixture builds a small disk with a trainer file and three lists that differ in
 * length and fill letter; the user's data directory does not exist until a call or a test makes
 * it. Tests go through Prepare or Share to PrepareCollection, then look at the files, links and
 * list text that result. An empty return means refusal, with the reason in error_.
 */
#include "tools/launcher/collection_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so comparing with non-empty bytes also
// proves that the file is there.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The parent directories are made first because an ofstream creates none; a file already there is
// overwritten.
void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// One record is 76 bytes. Length and letter together tell where a file came from: Records(2, 'f')
// is 152 times "f", which only the French list of the fixture holds.
std::string Records(int count, char fill) { return std::string(static_cast<std::size_t>(count) * 76, fill); }

class CollectionStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lexikant_collections_XXXXXX";
    // mkdtemp writes the final name into its argument, so the pattern has to be a writable array
    // and not a string literal.
    root_ = ::mkdtemp(pattern);
    Write(Disk() / "LEXIKANT.EXE", "trainer");
    Write(Disk() / "VOKABEL.DAT", Records(3, 'e'));
    Write(Disk() / "sprachen/fr/VOKABEL.DAT", Records(2, 'f'));
    Write(Disk() / "sprachen/it/VOKABEL.DAT", Records(1, 'i'));
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path Disk() const { return root_ / "lib/lexikant"; }
  fs::path Mine() const { return root_ / "data/lexikant"; }
  // The collection's directory, or empty with the reason in error_.
  std::string Prepare(const std::string& name, const std::string& language = "", bool nameGiven = true,
                      const std::string& sharedList = "") {
    // Cleared before the call, so that a text found afterwards belongs to this call and not to an
    // earlier refusal.
    error_.clear();
    // The request takes nameGiven second, before the language, unlike the parameters above. With
    // nameGiven false the default collection is meant; an empty name with nameGiven true is a bad
    // name.
    return launcher::PrepareCollection(Disk(), Mine(), {name, nameGiven, language, sharedList}, &error_);
  }
  std::string Share(const std::string& name, const std::string& list) {
    return Prepare(name, "", true, list);
  }

  fs::path root_;
  std::string error_;
};

// A collection made empty begins with no shipped list, so none of its records
// is kept from the editor; one from a starter list or the disk's list, with
// the learner's own words behind, keeps the shipped ones.
TEST_F(CollectionStartTest, OnlyAFileThatBeginsWithAShippedListHasShippedRecords) {
  const struct {
    std::string words;
    bool shipped;
  } cases[] = {
      {"", false},
      {Records(5, 'o'), false},
      {Records(1, 'f'), false},  // a part of a shipped list is the learner's own
      {Records(2, 'f'), true},
      {Records(2, 'f') + Records(4, 'o'), true},
      {Records(3, 'e') + Records(1, 'o'), true},
      {Records(1, 'i'), true},
  };
  // Length alone does not decide: one Italian record is that whole list and counts, while one
  // French record is only half of its list and does not.
  for (const auto& test : cases) {
    Write(Mine() / "sammlungen/x/VOKABEL.DAT", test.words);
    // The function is given the collection's directory, not the path of the word file.
    EXPECT_EQ(launcher::BeginsWithAShippedList(Disk(), Mine() / "sammlungen/x"), test.shipped)
        << test.words.size();
  }
}

TEST_F(CollectionStartTest, ANewCollectionStartsFromTheStarterListAskedForOrEmpty) {
  const std::string french = Prepare("schule", "fr");
  ASSERT_EQ(french, (Mine() / "sammlungen/schule").string()) << error_;
  EXPECT_EQ(Read(french + "/VOKABEL.DAT"), Records(2, 'f'));
  EXPECT_EQ(Read(french + "/LEXIKANT.EXE"), "trainer");

  const std::string italian = Prepare("Klasse_7b", "it");
  ASSERT_FALSE(italian.empty()) << error_;
  EXPECT_EQ(Read(italian + "/VOKABEL.DAT"), Records(1, 'i'));

  const std::string empty = Prepare("leer");
  ASSERT_FALSE(empty.empty()) << error_;
  // Checked before the size, since file_size throws when the file is missing.
  ASSERT_TRUE(fs::exists(empty + "/VOKABEL.DAT"));
  EXPECT_EQ(fs::file_size(empty + "/VOKABEL.DAT"), 0u);

  // The default collection is the user's installation with the disk's words.
  EXPECT_EQ(Prepare("", "", false), Mine().string()) << error_;
  // The default collection lies directly in Mine(), the named ones below it in sammlungen.
  EXPECT_EQ(Read(Mine() / "VOKABEL.DAT"), Records(3, 'e'));
}

TEST_F(CollectionStartTest, CollectionsKeepTheirWordsApartAndAStarterListNeverReplacesWords) {
  const std::string a = Prepare("a", "fr");
  const std::string b = Prepare("b", "fr");
  ASSERT_FALSE(a.empty() || b.empty()) << error_;
  Write(a + "/VOKABEL.DAT", Records(5, 'a'));
  Write(b + "/vokabel.dat", Records(4, 'b'));  // the user's own spelling counts too
  // Only the lower-case file is left, so b has words just under that spelling.
  fs::remove(b + "/VOKABEL.DAT");

  // Without a language an existing collection is simply opened again, and its words stay.
  EXPECT_EQ(Prepare("a"), a);
  EXPECT_EQ(Prepare("b"), b);
  EXPECT_TRUE(Prepare("a", "it").empty());
  EXPECT_NE(error_.find("gibt es schon"), std::string::npos) << error_;
  // Even the language b was started from is refused, because its words are no longer that list.
  EXPECT_TRUE(Prepare("b", "fr").empty());
  // This call creates the default collection with the disk's words, which is why the next one is
  // refused.
  EXPECT_FALSE(Prepare("", "", false).empty());
  EXPECT_TRUE(Prepare("", "it", false).empty()) << "the default collection has words by now";

  EXPECT_EQ(Read(a + "/VOKABEL.DAT"), Records(5, 'a'));
  EXPECT_EQ(Read(b + "/vokabel.dat"), Records(4, 'b'));
  // A second file in the other spelling would leave two word lists side by side.
  EXPECT_FALSE(fs::exists(b + "/VOKABEL.DAT"));
  EXPECT_EQ(Read(Mine() / "VOKABEL.DAT"), Records(3, 'e'));
}

TEST_F(CollectionStartTest, ABadNameOrLanguageIsRefusedAndCreatesNothing) {
  const struct {
    std::string Name, Language;
  } refused[] = {{"", ""},     {"a/b", ""},   {"..", ""},          {"-x", ""},
                 {"_x", ""},   {"Übung", ""}, {"zwei Wörter", ""}, {std::string(65, 'a'), ""},
                 {"a\nb", ""}, {"ok", "xx"},  {"ok", "../fr"},     {"ok", "FR"}};
  for (const auto& request : refused) {
    SCOPED_TRACE(request.Name + " / " + request.Language);
    EXPECT_TRUE(Prepare(request.Name, request.Language).empty());
    EXPECT_FALSE(error_.empty());
    // SetUp does not make data, so its mere existence would betray a refused call that had already
    // begun to write. The accepted names below create it, so they have to come after this loop.
    EXPECT_FALSE(fs::exists(root_ / "data")) << "something was created";
  }
  // Here error_ still holds the answer to the last entry, "FR", so a refused language has to stay
  // last in the table.
  EXPECT_NE(error_.find("vorhanden: fr, it"), std::string::npos) << error_;
  // The longest name here has 64 characters and passes; the one with 65 above is refused.
  for (const std::string& name :
       {std::string("a"), std::string("7"), std::string("Schule-2_b"), std::string(64, 'z')}) {
    EXPECT_FALSE(Prepare(name).empty()) << name << ": " << error_;
  }
}

TEST_F(CollectionStartTest, TheListCountsWholeRecordsOfEveryCollection) {
  EXPECT_NE(launcher::FormatCollectionList(Mine()).find("Noch keine Sammlung"), std::string::npos);
  ASSERT_FALSE(Prepare("", "", false).empty());
  ASSERT_FALSE(Prepare("schule", "fr").empty());
  ASSERT_FALSE(Prepare("leer").empty());
  ASSERT_FALSE(Prepare("x1").empty());
  // 76 bytes and 13 more make 89, which is one whole record; the rest is not counted.
  Write(Mine() / "sammlungen/x1/VOKABEL.DAT", Records(1, 'x') + "half a record");
  // Neither a directory whose name is not a valid collection name nor a plain file may show up in
  // the list.
  fs::create_directories(Mine() / "sammlungen/not a collection");
  Write(Mine() / "sammlungen/afile", "");

  // The default collection comes first and the others follow by name, although schule was made
  // before leer.
  EXPECT_EQ(launcher::FormatCollectionList(Mine()),
            "(Standard)       3 Vokabeln\n"
            "leer             0 Vokabeln\n"
            "schule           2 Vokabeln\n"
            "x1               1 Vokabel\n");
}

// A class's list is used where it lies, through a link; the pupil's
// collection holds the programs only. Naming the list again starts the
// collection; another list or words of its own are never replaced.
TEST_F(CollectionStartTest, ASharedListIsUsedInPlaceAndShownInTheList) {
  const fs::path list = root_ / "lehrer/klasse7.dat";
  Write(list, Records(4, 'k'));
  Write(root_ / "lehrer/andere.dat", Records(1, 'o'));
  const std::string klasse = Share("klasse", (root_ / "lehrer/../lehrer/klasse7.dat").string());
  ASSERT_FALSE(klasse.empty()) << error_;
  EXPECT_TRUE(fs::is_symlink(klasse + "/VOKABEL.DAT"));
  EXPECT_EQ(fs::read_symlink(klasse + "/VOKABEL.DAT"), list) << "absolute, without ..";
  EXPECT_EQ(Read(klasse + "/LEXIKANT.EXE"), "trainer");
  // The first call named the same file by a detour through "..", so this matches only because the
  // link holds the cleaned path.
  EXPECT_EQ(Share("klasse", list.string()), klasse) << error_;
  EXPECT_EQ(Prepare("klasse"), klasse) << error_;

  // This collection has a word file of its own, and even an empty one keeps a shared list from
  // taking its place.
  ASSERT_FALSE(Prepare("eigen").empty());
  const struct {
    std::string Name, Language, List, Says;
  } refused[] = {
      {"klasse", "", (root_ / "lehrer/andere.dat").string(), "gibt es schon mit anderen Vokabeln"},
      {"eigen", "", list.string(), "gibt es schon mit anderen Vokabeln"},
      {"neu", "", (root_ / "lehrer/fehlt.dat").string(), "ist nicht zu finden: nicht vorhanden"},
      {"neu", "", (root_ / "lehrer").string(), "keine Vokabeldatei"},
      {"neu", "../fr", list.string(), "kein Sprachkürzel"},
      {"", "", list.string(), "braucht --sammlung NAME"},
  };
  // nameGiven follows from the name, so the last entry asks for the default collection, which
  // takes no shared list.
  for (const auto& request : refused) {
    EXPECT_TRUE(Prepare(request.Name, request.Language, !request.Name.empty(), request.List).empty());
    EXPECT_NE(error_.find(request.Says), std::string::npos) << request.Name << ": " << error_;
  }
  // Three of the refused calls named neu, and none may leave a directory behind.
  EXPECT_FALSE(fs::exists(Mine() / "sammlungen/neu"));
  EXPECT_EQ(Read(list), Records(4, 'k'));
  // There is no line for the default collection, as this test never prepares it.
  EXPECT_EQ(launcher::FormatCollectionList(Mine()),
            "eigen            0 Vokabeln\n"
            "klasse           4 Vokabeln  gemeinsame Liste " +
                list.string() + "\n");

  // A list in a language without a shipped list (the voice knows more):
  // --sprache then copies nothing and the list stays the collection's.
  const std::string polnisch = Prepare("polnisch", "pl", true, list.string());
  ASSERT_FALSE(polnisch.empty()) << error_;
  EXPECT_EQ(fs::read_symlink(polnisch + "/VOKABEL.DAT"), list);
  EXPECT_EQ(Prepare("polnisch", "pl", true, list.string()), polnisch) << "named again: " << error_;
  // Opening the link for writing would change the teacher's file, so the list itself is read
  // again.
  EXPECT_EQ(Read(list), Records(4, 'k'));
}

}  // namespace
