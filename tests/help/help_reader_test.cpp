/*
 * Checks how HelpFile opens, searches and reads help files whose bytes are put together in memory
 * by HelpImage. A test sets the image's fields, builds it, damages the bytes if need be, and opens
 * the result through OpenBytes. Building also works out where pages and tables lie, and those
 * positions are the expected values, so it has to happen before they are used. The last test reads
 * the same kind of image from disk through a DOS path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "dos/drives.h"
#include "help_image.h"
#include "pc/cp437.h"
#include "tui/help_file.h"

namespace {

using helptest::HelpImage;
using helptest::Page;
using tui::HelpFile;

std::optional<HelpFile> OpenBytes(std::string bytes) {
  return HelpFile::Open(std::make_unique<tui::MemoryHelpSource>(std::move(bytes)));
}

// Three pages: first, "contents", "index"; topics LERNEN -> 0, VIRUS -> 1.
HelpImage SmallImage() {
  HelpImage image;
  image.pages = {Page({"Erste", "eins"}), Page({"Inhalt", "zwei"}), Page({"A-Z", "drei"})};
  // Names are listed in ascending order, as a binary search needs; the number is an index into the
  // pages. The contents and index positions stay unset until a test asks for them.
  image.topics = {{"LERNEN", 0}, {"VIRUS", 1}};
  return image;
}

TEST(HelpReader, ProgramContainerFindsTheHeaderThroughTheTrailer) {
  HelpImage image = SmallImage();
  // Two letters and 998 fillers make 1000 bytes. Since the file begins with "MZ", its help header
  // is looked for through the trailer at the end.
  image.prefix = "MZ" + std::string(998, 'x');  // header at 1000
  image.appendTrailer = true;
  auto file = OpenBytes(image.build());
  ASSERT_TRUE(file);
  EXPECT_EQ(file->header().at, 1000);
  // Positions count from the start of the whole file, not from the header.
  EXPECT_EQ(file->FindTopic("virus"), image.pageAt[1]);
  // Positions 0 in the contents and index fields still mean "none", so an
  // unknown topic lands on the first page right after the header.
  EXPECT_EQ(file->PageOf("gibt es nicht"), 1050);
  const auto page = file->ReadPage(1050, 10);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->title, "Erste");
}

TEST(HelpReader, RefusesWhatIsNotAHelpFileOfThisVersion) {
  struct Case {
    const char* what;
    // Changes a good image in place, one defect per case.
    std::function<void(std::string&)> spoil;
  };
  // The numbers are byte offsets in the header: 5 version, 7 line bound, 9 topic count, 11 name
  // table, 15 page table, 19 name width. The bad trailer holds 10000 in little-endian order,
  // beyond the end of this small file. The page table case leaves four bytes where two topics need
  // eight.
  const std::vector<Case> cases = {
      {"version 257", [](std::string& f) { helptest::Put16(f, 5, 257); }},
      {"wrong signature", [](std::string& f) { f[2] = 'x'; }},
      {"header cut short", [](std::string& f) { f.resize(40); }},
      {"empty file", [](std::string& f) { f.clear(); }},
      {"MZ without room for a trailer", [](std::string& f) { f = "MZ"; }},
      {"MZ trailer pointing outside", [](std::string& f) { f = "MZ" + f + "\x10\x27\x00\x00"; }},
      {"negative topic count", [](std::string& f) { helptest::Put16(f, 9, -1); }},
      {"negative name width", [](std::string& f) { helptest::Put16(f, 19, -3); }},
      {"negative line bound", [](std::string& f) { helptest::Put16(f, 7, -1); }},
      {"name table past the end", [](std::string& f) { helptest::Put32(f, 11, 1 << 30); }},
      {"page table past the end",
       [](std::string& f) { helptest::Put32(f, 15, static_cast<int>(f.size()) - 4); }},
      {"negative table position", [](std::string& f) { helptest::Put32(f, 11, -20); }},
  };
  for (const auto& c : cases) {
    // Built anew for each case so that no damage carries over.
    std::string bytes = SmallImage().build();
    c.spoil(bytes);
    EXPECT_FALSE(OpenBytes(bytes)) << c.what;
  }
  // The undamaged image opens, so the refusals above come from the defects.
  EXPECT_TRUE(OpenBytes(SmallImage().build()));
}

TEST(HelpReader, TopicKeysIgnoreCaseAndSurroundingBlanks) {
  HelpImage image = SmallImage();
  // The Ü is a single CP437 byte beyond ASCII, so ignoring case must cover that code page's
  // letters too.
  image.topics = {{"HILFE ÜBER HILFE"_cp, 2}, {"LERNEN", 0}, {"VIRUS", 1}};
  auto file = OpenBytes(image.build());
  ASSERT_TRUE(file);
  for (const char* key : {"virus", "  Virus  ", "VIRUS"}) {
    EXPECT_EQ(file->FindTopic(key), image.pageAt[1]) << key;
  }
  EXPECT_EQ(file->FindTopic("Hilfe über Hilfe"_cp), image.pageAt[2]);
  // A match needs the whole name: neither the start of one nor a longer key will do.
  EXPECT_FALSE(file->FindTopic("vir"));
  EXPECT_FALSE(file->FindTopic("viruses"));
  EXPECT_FALSE(file->FindTopic(""));
}

// Tables of every small size, names that are prefixes of others included:
// each name is found, every key between or around them is not.
TEST(HelpReader, BinarySearchFindsEveryEntryOfEveryTableSize) {
  for (int count = 0; count <= 70; ++count) {
    HelpImage image;
    image.pages = {Page({"p"})};
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      std::string name = "K" + std::to_string(1000 + 10 * i);
      // Gives K1000, K1000X, K1020, K1030, K1030X and so on, which is already ascending. The
      // remainder is 1 only from the second name on, so back() has a name to return.
      if (i % 3 == 1) name = names.back() + "X";  // a prefix sorts first
      names.push_back(name);
    }
    // Each topic gets its own page so a hit can be told from a near miss.
    for (int i = 0; i < count; ++i) image.pages.push_back(Page({names[i]}));
    // Page 0 is a filler, so topic i belongs to page i + 1.
    for (int i = 0; i < count; ++i) image.topics.push_back({names[i], i + 1});
    auto file = OpenBytes(image.build());
    ASSERT_TRUE(file) << count;
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(file->FindTopic(names[i]), image.pageAt[i + 1]) << "table of " << count << ", entry " << i;
      // For K1000 this is K10000, which sorts between K1000 and K1000X and is in no table.
      EXPECT_FALSE(file->FindTopic(names[i] + "0")) << count << " " << i;  // sorts right after
    }
    EXPECT_FALSE(file->FindTopic("A")) << count;  // before all
    EXPECT_FALSE(file->FindTopic("Z")) << count;  // after all
  }
}

TEST(HelpReader, LargeTopicTableIsReadFromTheFileAsNeeded) {
  HelpImage image;
  image.pages = {Page({"p"}), Page({"q"})};
  for (int i = 0; i < 1700; ++i) {
    // Neighbouring topics lead to different pages, so a search that is off by one shows up.
    image.topics.push_back({"THEMA NUMMER " + std::to_string(100000 + i), i % 2});  // 19 bytes each
  }
  auto file = OpenBytes(image.build());
  ASSERT_TRUE(file);
  ASSERT_GE(file->header().topicCount * file->header().nameWidth, 32000);
  // The first two, the middle and the last two entries, where the bounds of a search are easiest
  // to get wrong.
  for (int i : {0, 1, 850, 1698, 1699}) {
    EXPECT_EQ(file->FindTopic("thema nummer " + std::to_string(100000 + i)), image.pageAt[i % 2]) << i;
  }
  // Names compare as text: "99" sorts behind all those beginning with "1".
  EXPECT_FALSE(file->FindTopic("thema nummer 99"));
}

TEST(HelpReader, UnknownTopicFallsBackToIndexThenContentsThenFirstPage) {
  HelpImage image = SmallImage();
  image.contentsPage = 1;
  image.indexPage = 2;
  image.build();  // the positions do not move between builds below
  // Holds the image by reference and builds it on each call, so the fields changed between the
  // calls take effect.
  const auto unknownLandsOn = [&image] { return OpenBytes(image.build())->PageOf("nichts"); };
  EXPECT_EQ(unknownLandsOn(), image.pageAt[2]);
  // A value of -1 stands for no such page.
  image.indexPage = -1;
  EXPECT_EQ(unknownLandsOn(), image.pageAt[1]);
  image.contentsPage = -1;
  EXPECT_EQ(unknownLandsOn(), image.pageAt[0]);
  // The first page begins right behind the 50 bytes of the header.
  EXPECT_EQ(unknownLandsOn(), image.headerAt + 50);
}

TEST(HelpReader, UnsortedTableNeverReadsOutsideIt) {
  HelpImage image = SmallImage();
  image.topics = {{"ZEBRA", 0}, {"MAUS", 1}, {"AFFE", 2}, {"BAER", 0}};
  auto file = OpenBytes(image.build());
  ASSERT_TRUE(file);
  for (const char* key : {"zebra", "maus", "affe", "baer", "", "zz", "a"}) {
    // A binary search may miss names in an unsorted table, so a hit is not required. If there is
    // one, it must be a position that the table really holds.
    const auto found = file->FindTopic(key);
    if (found) {
      EXPECT_TRUE(*found == image.pageAt[0] || *found == image.pageAt[1] || *found == image.pageAt[2]) << key;
    }
  }
}

TEST(HelpReader, TitleModeDecidesWhetherTheFirstRecordIsTheTitle) {
  HelpImage image = SmallImage();
  image.pages[0] = Page({"Lernen", "Zeile 1", "Zeile 2"});
  // The left side of the arrow is evaluated before the arguments, so the image is built by the
  // time pageAt is read.
  auto page = OpenBytes(image.build())->ReadPage(image.pageAt[0], 100);
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->hasTitle);
  EXPECT_EQ(page->title, "Lernen");
  EXPECT_EQ(page->lines, (std::vector<std::string>{"Zeile 1", "Zeile 2"}));

  image.titleMode = 1;
  page = OpenBytes(image.build())->ReadPage(image.pageAt[0], 100);
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->hasTitle);
  // Same lines as before: in this mode the first record is no title, but it does not turn up in
  // the text either.
  EXPECT_EQ(page->lines, (std::vector<std::string>{"Zeile 1", "Zeile 2"}));
}

TEST(HelpReader, BrokenPagesShowWhatCanBeShown) {
  using helptest::EndMarker;
  using helptest::Record;
  HelpImage image = SmallImage();
  // The third record of the first page has 28 bytes and breaks this bound.
  image.maxLineBytes = 10;
  image.pages = {
      Record("T") + Record("gut") + Record("viel zu lang fuer die Grenze") + Record("nie") + EndMarker(),
      Record("T") + Record("eins") + Record("zwei"),  // no end marker, the table follows
  };
  image.topics = {{"A", 0}, {"B", 1}};
  const std::string bytes = image.build();
  auto file = OpenBytes(bytes);
  ASSERT_TRUE(file);

  auto page = file->ReadPage(image.pageAt[0], 100);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->lines, std::vector<std::string>{"gut"});
  // Reading stopped at the overlong record, so where the page ends is unknown and "nie" is not
  // reached.
  EXPECT_FALSE(page->endsAt);

  page = file->ReadPage(image.pageAt[1], 100);
  ASSERT_TRUE(page);
  // Only the first line is checked, because the table bytes behind the records are read as if they
  // were more of them.
  EXPECT_EQ(page->lines.front(), "eins");
  EXPECT_FALSE(file->FollowingPage(*page));

  // A record whose length runs past the end of the file.
  std::string cut = bytes;
  // A two-byte length of 8 with only three bytes behind it. The size is given because the string
  // contains a zero.
  cut += std::string(
      "\x08\x00"
      "abc",
      5);
  file = OpenBytes(cut);
  ASSERT_TRUE(file);
  // The old end of the file is where the added record starts. The page can be read but comes out
  // empty.
  page = file->ReadPage(static_cast<std::int64_t>(bytes.size()), 100);
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->title.empty());
  EXPECT_TRUE(page->lines.empty());

  EXPECT_FALSE(file->ReadPage(-1, 100));
  EXPECT_FALSE(file->ReadPage(static_cast<std::int64_t>(cut.size()), 100));
  // Cut down to 32 bits this position would be 0, which lies inside the file.
  EXPECT_FALSE(file->ReadPage(std::int64_t{1} << 40, 100));
}

TEST(HelpReader, PageKeepsNoMoreRecordsThanItsLimit) {
  HelpImage image = SmallImage();
  std::vector<std::string> records{"T"};
  for (int i = 0; i < 30; ++i) records.push_back("z" + std::to_string(i));
  image.pages[0] = Page(records);
  auto file = OpenBytes(image.build());
  auto page = file->ReadPage(image.pageAt[0], 12);
  ASSERT_TRUE(page);
  // The title is not counted: z0 to z11 make the twelve.
  EXPECT_EQ(page->lines.size(), 12u);
  EXPECT_EQ(page->lines.back(), "z11");
  page = file->ReadPage(image.pageAt[0], 30);
  EXPECT_EQ(page->lines.size(), 30u);
  // A limit equal to the number of lines still lets the end marker be read, so the end is known.
  EXPECT_EQ(page->endsAt, image.pageAt[1]);
}

TEST(HelpReader, FollowingPageStopsBeforeTheTopicTable) {
  HelpImage image = SmallImage();
  auto file = OpenBytes(image.build());
  auto first = file->ReadPage(image.pageAt[0], 10);
  EXPECT_EQ(file->FollowingPage(*first), image.pageAt[1]);
  auto second = file->ReadPage(image.pageAt[1], 10);
  EXPECT_EQ(file->FollowingPage(*second), image.pageAt[2]);
  auto last = file->ReadPage(image.pageAt[2], 10);
  // The last page ends where the topic names begin, and that is how the reader knows that no page
  // follows.
  EXPECT_EQ(last->endsAt, image.nameTableAt);
  EXPECT_FALSE(file->FollowingPage(*last));
}

TEST(HelpReader, DiskSourceReadsAtAnyPosition) {
  HelpImage image = SmallImage();
  const std::string bytes = image.build();
  // A directory of this run's own: a fixed name in /tmp may be another user's.
  std::string dir = testing::TempDir() + "help_reader_XXXXXX";
  // The template's last letters are replaced in place, so the call needs the string's own buffer.
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  const std::string path = dir + "/disk.hlp";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  // The drives must be set up before a host path can be turned into a DOS path.
  dos::InitDrives(dos::DefaultDriveMap());  // D: is the host's root
  const std::string dosPath = dos::DosPathOfHost(path);
  ASSERT_FALSE(dosPath.empty());
  auto source = tui::OpenHelpFileSource(dosPath);
  EXPECT_EQ(source->size(), static_cast<std::int64_t>(bytes.size()));
  EXPECT_EQ(source->read(image.pageAt[1], 4), bytes.substr(image.pageAt[1], 4));
  // A read across the end returns the two bytes that are there, and one at the end returns none;
  // neither is an error.
  EXPECT_EQ(source->read(source->size() - 2, 10), bytes.substr(bytes.size() - 2));
  EXPECT_TRUE(source->read(source->size(), 1).empty());
  auto file = HelpFile::Open(std::move(source));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->FindTopic("Lernen"), image.pageAt[0]);
  // The file has to go before its directory, which can only be removed when empty.
  std::remove(path.c_str());
  EXPECT_THROW(tui::OpenHelpFileSource(dosPath), std::exception);
  ::rmdir(dir.c_str());
}

}  // namespace
