#include "tools/icon/icon_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

unsigned Read16(const std::string& b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
}
unsigned long Read32(const std::string& b, std::size_t at) {
  return Read16(b, at) | static_cast<unsigned long>(Read16(b, at + 2)) << 16;
}

// Every pixel white except a red top-left corner and a transparent top-right one.
std::string Picture() {
  std::string picture = "# test\n";
  for (int y = 0; y < icon::IconSize; ++y) {
    std::string row(icon::IconSize, 'f');
    if (y == 0) {
      row[0] = '4';
      row[icon::IconSize - 1] = '.';
    }
    picture += row + "\n";
  }
  return picture;
}

TEST(IconImage, WritesASixteenColourIconWithItsMask) {
  const icon::IconFile file = icon::MakeIcon(Picture());
  ASSERT_TRUE(file.Errors.empty());
  const std::string& b = file.Bytes;
  ASSERT_EQ(b.size(), 766u);
  EXPECT_EQ(Read16(b, 2), 1u);  // icon
  EXPECT_EQ(Read16(b, 4), 1u);  // one image
  EXPECT_EQ(static_cast<std::uint8_t>(b[6]), 32);
  EXPECT_EQ(static_cast<std::uint8_t>(b[7]), 32);
  EXPECT_EQ(Read16(b, 12), 4u);       // bits per pixel
  EXPECT_EQ(Read32(b, 14), 744u);     // image bytes
  EXPECT_EQ(Read32(b, 18), 22u);      // image offset
  EXPECT_EQ(Read32(b, 22 + 8), 64u);  // height counts colour image and mask

  // Rows are stored bottom up, so the picture's top row is the last of each bitmap.
  const std::size_t colours = 22 + 40 + 64;
  const std::size_t topColourRow = colours + 31 * 16;
  EXPECT_EQ(static_cast<std::uint8_t>(b[topColourRow]), 0x4F);       // red, white
  EXPECT_EQ(static_cast<std::uint8_t>(b[topColourRow + 15]), 0xF0);  // white, transparent as 0
  const std::size_t topMaskRow = colours + 32 * 16 + 31 * 4;
  EXPECT_EQ(static_cast<std::uint8_t>(b[topMaskRow]), 0x00);
  EXPECT_EQ(static_cast<std::uint8_t>(b[topMaskRow + 3]), 0x01);
  EXPECT_EQ(static_cast<std::uint8_t>(b[colours + 32 * 16]), 0x00) << "bottom row opaque";
}

TEST(IconImage, RefusesAMalformedPicture) {
  std::string picture = Picture();
  picture[picture.find("ff")] = 'x';
  EXPECT_FALSE(icon::MakeIcon(picture).Errors.empty());
  EXPECT_FALSE(icon::MakeIcon("ff\n").Errors.empty());
  EXPECT_TRUE(icon::MakeIcon(picture).Bytes.empty());
}

}  // namespace
