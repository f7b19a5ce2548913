// The program file's stamp: what the build writes and what start-up accepts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "trainer/integrity_check.h"

namespace {

namespace fs = std::filesystem;

// Checks the checksum, the stamping and the acceptance test against real files in a temporary
// directory made for each test. The tests write bytes, call the trainer's functions on file(), and
// read the bytes back where the content matters. Checksum tests work in memory only, comparing
// Crc32 with a known value and with a plain bitwise version.
class Stamp : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/stamp_test_XXXXXX";
    // A fatal failure in SetUp skips the test body, so file() is not used with an empty dir_,
    // which would point into the working directory.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string file() const { return (dir_ / "LEXIKANT.EXE").string(); }
  // The temporary stream is closed at the end of the statement, so the bytes are on disk before
  // the next call opens the file. Opening it this way also truncates earlier content.
  void write(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }
  std::string read() const {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir_;
};

TEST_F(Stamp, ChecksumIsTheCommonCrc32) {
  EXPECT_EQ(trainer::Crc32(0, "123456789"), 0xCBF43926u);
  // The first argument is the checksum so far, 0 at the start; passing on the result for "12345"
  // must continue as if the text had never been split.
  EXPECT_EQ(trainer::Crc32(trainer::Crc32(0, "12345"), "6789"), 0xCBF43926u);  // in pieces
}

// The checksum takes several bytes per step; every length and every start
// offset must still give what one bit at a time gives.
TEST_F(Stamp, ChecksumAgreesWithBitwiseForAnyLengthAndOffset) {
  auto bitwise = [](std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
      // Without the cast a byte from 0x80 up could be sign-extended and disturb the upper 24 bits
      // of crc.
      crc ^= static_cast<unsigned char>(byte);
      for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    // With the all-ones start value this makes an empty piece give 0, the value expected for
    // length 0.
    return ~crc;
  };
  std::string data;
  // 37 is odd, so the 64 bytes are all different: 11, 48, 85, 122, 159 and so on, including values
  // above 0x7F.
  for (int i = 0; i < 64; ++i) data.push_back(static_cast<char>(i * 37 + 11));
  for (std::size_t offset = 0; offset < 8; ++offset) {
    for (std::size_t length = 0; offset + length <= data.size(); ++length) {
      const std::string_view piece = std::string_view(data).substr(offset, length);
      EXPECT_EQ(trainer::Crc32(0, piece), bitwise(piece)) << "offset " << offset << " length " << length;
    }
  }
}

TEST_F(Stamp, StampingTwiceChangesNothingAndIsAccepted) {
  const std::string image = "MZ" + std::string(70000, 'p') + "end";  // more than one read chunk
  write(image);
  // The bare image must be refused first, so that the later acceptance is owed to the stamp.
  EXPECT_FALSE(trainer::ProgramFileIntact(file()));
  std::string error;
  ASSERT_TRUE(trainer::StampFile(file(), &error)) << error;
  const std::string stamped = read();
  EXPECT_EQ(stamped, trainer::StampedImage(image));
  EXPECT_EQ(stamped.size(), image.size() + trainer::StampSize);
  EXPECT_TRUE(trainer::ProgramFileIntact(file()));
  ASSERT_TRUE(trainer::StampFile(file(), &error)) << error;
  // A second stamp appended after the first would make the file longer by StampSize again.
  EXPECT_EQ(read(), stamped);
}

TEST_F(Stamp, AnyChangedByteIsCaught) {
  const std::string stamped = trainer::StampedImage("MZ small program");
  for (std::size_t i = 0; i < stamped.size(); ++i) {
    std::string changed = stamped;
    // Flipping one bit guarantees a different byte. The loop runs over the stamped size, so the
    // stamp's own bytes are covered as well as the program's.
    changed[i] = static_cast<char>(changed[i] ^ 0x20);
    write(changed);
    EXPECT_FALSE(trainer::ProgramFileIntact(file())) << "byte " << i;
  }
  // The untouched image goes through the same write and check, which ties the refusals above to
  // the flipped bits.
  write(stamped);
  EXPECT_TRUE(trainer::ProgramFileIntact(file()));
}

TEST_F(Stamp, ShortMissingOrUnwritableFiles) {
  write("MZ");
  EXPECT_FALSE(trainer::ProgramFileIntact(file()));  // shorter than a stamp
  write("");
  EXPECT_FALSE(trainer::ProgramFileIntact(file()));
  EXPECT_FALSE(trainer::ProgramFileIntact((dir_ / "missing").string()));
  std::string error;
  EXPECT_FALSE(trainer::StampFile((dir_ / "missing").string(), &error));
  EXPECT_NE(error.find("missing"), std::string::npos);
}

}  // namespace
