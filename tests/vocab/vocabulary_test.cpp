// The vocabulary file on a temporary drive C:: counts and blocks from the
// file length, the fixed-width record fields, the NUL tail and the open
// fallbacks.
#include "vocab/vocabulary.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "dos/drives.h"
#include "dos/runtime_error.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own empty directory as drive C:, so nothing a test writes reaches the next
// one.
class VocabularyFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vocab_test_XXXXXX";
    // mkdtemp writes the chosen name over the six X, so the pattern has to be a writable array and
    // not a literal.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    dos::InitDrives({{'C', dir_.string()}});
  }
  void TearDown() override {
    // Emptying a directory needs write and search rights on it, so the owner gets them back first.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }

  // The shipped file is upper case; one the trainer creates keeps the
  // spelling of its name, "vokabel.dat".
  fs::path file() const {
    return fs::exists(dir_ / "vokabel.dat") ? dir_ / "vokabel.dat" : dir_ / "VOKABEL.DAT";
  }
  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before the next step; old contents are cut off.
  void writeBytes(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }
  std::string fileBytes() const {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  dos::RecordFile open() const { return vocab::OpenVocabularyFile("C:\\"); }

  fs::path dir_;
};

// 0 stands for no error; an exception of another type passes through and fails the test.
int ErrorCode(const std::function<void()>& action) {
  try {
    action();
  } catch (const dos::RuntimeError& e) {
    return e.code();
  }
  return 0;
}

// Permission bits do not stop root, so a check of refused access runs in a
// child that has given up root. Returns the child's exit status.
int RunUnprivileged(const fs::path& dir, const std::function<int()>& check) {
  if (geteuid() != 0) return check();
  // mkdtemp makes the directory for its owner alone; without this the child could not reach the
  // file at all, whatever the file's own bits say.
  fs::permissions(dir, fs::perms::all, fs::perm_options::add);
  const pid_t pid = fork();
  if (pid == 0) {
    // The group goes first, because after setuid the process may no longer change it. _exit skips
    // the exit handlers and stream buffers copied from the parent.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(100);
    _exit(check());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

TEST_F(VocabularyFile, CountsAndBlocksFollowTheFileLength) {
  struct Case {
    std::int64_t length;
    int records;
    int blocks;
  };
  const Case cases[] = {
      {0, 0, 0},
      {37, 0, 0},  // less than half a record
      {38, 1, 1},  // half a record counts, so its bytes can be seen
      {76, 1, 1},
      {43 * 76, 43, 1},
      {44 * 76, 44, 2},  // the second block holds record 44 alone
      {86 * 76, 86, 2},
      {87 * 76, 87, 3},
      {790, 10, 1},  // 10.39 rounds down
      {800, 11, 1},  // 10.53 rounds up
      {32767LL * 76, 32767, 763},
      {40000LL * 76, 32767, 763},  // past what 16-bit numbers reach: never negative
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("length " + std::to_string(c.length));
    writeBytes("");
    // Only the length matters here, so the file is stretched rather than written: 40000 records
    // are 3,040,000 bytes.
    fs::resize_file(file(), static_cast<std::uintmax_t>(c.length));
    const dos::RecordFile f = open();
    EXPECT_EQ(vocab::RecordCount(f), c.records);
    EXPECT_EQ(vocab::CountBlocks(f), c.blocks);
    if (c.blocks > 0) {
      // The last block must enclose the last record: 44 records give block 2, whose first record
      // is 44. With no blocks there is none to ask for.
      EXPECT_LE(vocab::BlockFirstRecord(c.blocks), c.records);
      EXPECT_GE(vocab::BlockLastRecord(c.blocks), c.records);
    }
  }
}

TEST_F(VocabularyFile, MissingFileIsCreatedEmpty) {
  const dos::RecordFile f = open();
  EXPECT_TRUE(fs::exists(file()));
  EXPECT_EQ(fs::file_size(file()), 0u);
  EXPECT_EQ(vocab::RecordCount(f), 0);
  EXPECT_EQ(vocab::CountBlocks(f), 0);
}

TEST_F(VocabularyFile, FieldsArePaddedOrCutAndReadAtFullWidth) {
  dos::RecordFile f = open();
  const std::string longTranslation(50, 'x');
  vocab::WriteRecord(f, 1, "Haus", longTranslation);
  vocab::WriteRecord(f, 2, "ma\x84n", "M\x84nnchen");  // cp437 bytes stay as they are
  // Records lie end to end without separators: 31 bytes for the word and 45 for the translation,
  // 76 in all. The file is read while f is still open, so WriteRecord must not hold bytes back.
  EXPECT_EQ(fileBytes(), "Haus" + std::string(27, ' ') + std::string(45, 'x') + "ma\x84n" +
                             std::string(27, ' ') + "M\x84nnchen" + std::string(37, ' '));
  const vocab::VocabularyRecord r = vocab::ReadRecord(f, 1);
  EXPECT_EQ(r.ForeignWord, "Haus" + std::string(27, ' '));
  EXPECT_EQ(r.Translation, std::string(45, 'x'));
  EXPECT_EQ(vocab::RecordCount(f), 2);

  // Writing record RecordCount + 1 appends; overwriting keeps the length.
  vocab::WriteRecord(f, 3, "", "");
  vocab::WriteRecord(f, 1, "Dach", "roof");
  EXPECT_EQ(fs::file_size(file()), 3u * 76);
  EXPECT_EQ(vocab::ReadRecord(f, 1).ForeignWord.substr(0, 5), "Dach ");
  // Empty fields are stored as blanks, unlike the NULs that a read beyond the end gives.
  EXPECT_EQ(vocab::ReadRecord(f, 3).Translation, std::string(45, ' '));
}

TEST_F(VocabularyFile, BytesBeyondTheEndReadAsNul) {
  std::string bytes(800, 'a');
  writeBytes(bytes);
  const dos::RecordFile f = open();
  ASSERT_EQ(vocab::RecordCount(f), 11);
  // Ten records take 760 of the 800 bytes. What is left fills the word's 31 bytes and 9 of the
  // translation.
  const vocab::VocabularyRecord partial = vocab::ReadRecord(f, 11);  // 40 bytes of data, 36 NUL
  EXPECT_EQ(partial.ForeignWord, std::string(31, 'a'));
  EXPECT_EQ(partial.Translation, std::string(9, 'a') + std::string(36, '\0'));
  const vocab::VocabularyRecord beyond = vocab::ReadRecord(f, 12);
  EXPECT_EQ(beyond.ForeignWord, std::string(31, '\0'));
  EXPECT_EQ(beyond.Translation, std::string(45, '\0'));
}

TEST_F(VocabularyFile, RecordNumbersBelowOneFail) {
  dos::RecordFile f = open();
  for (int n : {0, -1, -32768}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(ErrorCode([&] { vocab::ReadRecord(f, n); }), dos::err::BadRecordNumber);
    EXPECT_EQ(ErrorCode([&] { vocab::WriteRecord(f, n, "a", "b"); }), dos::err::BadRecordNumber);
  }
  // The number is refused before anything is written, so the file stays empty.
  EXPECT_EQ(fs::file_size(file()), 0u);
}

TEST_F(VocabularyFile, AnyBytesOfAnyLengthReadWithoutFault) {
  std::mt19937 random(7);
  for (int length : {1, 75, 77, 151, 3333}) {
    SCOPED_TRACE(length);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    writeBytes(bytes);
    const dos::RecordFile f = open();
    const int count = vocab::RecordCount(f);
    std::string seen;
    // One record more than the count is read, since a tail under half a record is not counted: of
    // 77 bytes the last lies in record 2.
    for (int n = 1; n <= count + 1; ++n) {
      const vocab::VocabularyRecord r = vocab::ReadRecord(f, n);
      ASSERT_EQ(r.ForeignWord.size(), 31u);
      ASSERT_EQ(r.Translation.size(), 45u);
      seen += r.ForeignWord + r.Translation;
    }
    EXPECT_EQ(seen.substr(0, bytes.size()), bytes);
  }
}

TEST_F(VocabularyFile, RefusedAccessFallsBackToWhatIsGranted) {
  using Access = dos::RecordFile::Access;
  const fs::perms readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  struct Case {
    const char* name;
    fs::perms perms;
    Access access;
  };
  for (const Case& c :
       {Case{"read-only", readable, Access::ReadOnly}, Case{"write-only", writable, Access::WriteOnly}}) {
    SCOPED_TRACE(c.name);
    writeBytes(std::string(76, 'w'));
    fs::permissions(file(), c.perms);
    // A failed expectation in a child process would not reach the parent, so each check has its
    // own number, handed over as the exit status.
    const int status = RunUnprivileged(dir_, [&] {
      try {
        dos::RecordFile f = open();
        if (f.access() != c.access) return 1;
        // The count comes from the length, so it works without the right to read.
        if (vocab::RecordCount(f) != 1) return 2;
        const bool canRead = ErrorCode([&] { vocab::ReadRecord(f, 1); }) == 0;
        const bool canWrite = ErrorCode([&] { vocab::WriteRecord(f, 2, "a", "b"); }) == 0;
        // What the granted mode does not allow fails as a runtime error.
        if (canRead != (c.access == Access::ReadOnly)) return 3;
        if (canWrite != (c.access == Access::WriteOnly)) return 4;
        if (canRead && vocab::ReadRecord(f, 1).ForeignWord != std::string(31, 'w')) return 5;
      } catch (const dos::RuntimeError&) {
        return 6;
      }
      return 0;
    });
    EXPECT_EQ(status, 0);
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    // Record 2 was appended only where writing was granted: 2 * 76 = 152.
    EXPECT_EQ(fs::file_size(file()), c.access == Access::WriteOnly ? 152u : 76u);
    fs::remove(file());
  }
}

TEST(NumberText, NonNegativeNumbersGetALeadingBlank) {
  EXPECT_EQ(vocab::NumberText(5), " 5");
  EXPECT_EQ(vocab::NumberText(0), " 0");
  EXPECT_EQ(vocab::NumberText(763), " 763");
  EXPECT_EQ(vocab::NumberText(-3), "-3");
  // The blank stands where a minus sign would, so a range put together from these texts has one
  // after the dash.
  EXPECT_EQ(" 1-" + vocab::NumberText(5), " 1- 5");
}

}  // namespace
