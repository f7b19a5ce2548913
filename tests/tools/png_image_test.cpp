/*
 * Takes generated PNG files apart with small readers of its own and compares the pixels with what
 * went in. Chunks() cuts the file into chunks and Unstore() unpacks the image data, which works
 * only while the writer uses stored, uncompressed blocks. Both check structure and checksums on
 * the way, using the tool's own CRC and Adler functions, so a separate test pins those to known
 * values.
 */
#include "tools/icon/png_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tools/icon/icon_image.h"

namespace {

// PNG and the zlib trailer store numbers with the high byte first. The cast keeps bytes from 0x80
// up from being sign-extended.
std::uint32_t Big32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<std::uint8_t>(b[at + i]);
  return v;
}

struct Chunk {
  std::string Type;
  std::string Data;
};

// Splits a PNG into its chunks, checking each chunk's CRC on the way.
std::vector<Chunk> Chunks(const std::string& png) {
  std::vector<Chunk> chunks;
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));
  std::size_t at = 8;
  // A chunk has 12 bytes besides its data: length, type and CRC, 4 each.
  while (at + 12 <= png.size()) {
    const std::uint32_t length = Big32(png, at);
    // Type and data together, because the CRC covers both but not the length.
    const std::string typed = png.substr(at + 4, 4 + length);
    EXPECT_EQ(Big32(png, at + 8 + length), icon::Crc32(typed)) << typed.substr(0, 4);
    chunks.push_back({typed.substr(0, 4), typed.substr(4)});
    at += 12 + length;
  }
  // Fails when bytes are left over that are too few for another chunk.
  EXPECT_EQ(at, png.size());
  return chunks;
}

// Undoes a zlib stream made of stored blocks only.
std::string Unstore(const std::string& zlib) {
  // The two header bytes, read as one number, must be a multiple of 31.
  EXPECT_EQ((static_cast<std::uint8_t>(zlib[0]) * 256 + static_cast<std::uint8_t>(zlib[1])) % 31, 0);
  EXPECT_EQ(zlib[0] & 0x0F, 8) << "deflate";
  std::string out;
  std::size_t at = 2;
  for (bool last = false; !last;) {
    // Bit 0 marks the last block; the two bits above it give the block type, 0 for stored.
    last = zlib[at] & 1;
    EXPECT_EQ(zlib[at] & 6, 0) << "stored block";
    const unsigned length = static_cast<std::uint8_t>(zlib[at + 1]) | static_cast<std::uint8_t>(zlib[at + 2])
                                                                          << 8;
    const unsigned check = static_cast<std::uint8_t>(zlib[at + 3]) | static_cast<std::uint8_t>(zlib[at + 4])
                                                                         << 8;
    // The length is followed by its complement, both low byte first.
    EXPECT_EQ(length ^ check, 0xFFFFu);
    out += zlib.substr(at + 5, length);
    at += 5 + length;
  }
  // The checksum follows the last block and covers the unpacked bytes of all blocks together.
  EXPECT_EQ(Big32(zlib, at), icon::Adler32(out));
  EXPECT_EQ(at + 4, zlib.size());
  return out;
}

TEST(PngImage, ChecksumsMatchTheirPublishedValues) {
  EXPECT_EQ(icon::Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(icon::Crc32("IEND"), 0xAE426082u);
  EXPECT_EQ(icon::Adler32("Wikipedia"), 0x11E60398u);
}

TEST(PngImage, TheIconsPictureBecomesAnRgbaPngWithItsTransparency) {
  std::string picture;
  for (int y = 0; y < icon::IconSize; ++y) {
    std::string row(icon::IconSize, 'f');
    if (y == 0) {
      row[0] = '4';
      row[icon::IconSize - 1] = '.';
    }
    picture += row + "\n";
  }
  const icon::IconFile ico = icon::MakeIcon(picture);
  ASSERT_TRUE(ico.Errors.empty());
  const std::optional<icon::RgbaImage> image = icon::ReadIconImage(ico.Bytes);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->Width, 32);
  ASSERT_EQ(image->Height, 32);

  const std::vector<Chunk> chunks = Chunks(icon::MakePng(*image));
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].Type, "IHDR");
  // Width 32, height 32, 8 bits per channel, colour type 6 for RGBA. The explicit length 13 is
  // needed because the data contains zero bytes.
  EXPECT_EQ(chunks[0].Data, std::string("\0\0\0\x20\0\0\0\x20\x08\x06\0\0\0", 13));
  EXPECT_EQ(chunks[1].Type, "IDAT");
  EXPECT_EQ(chunks[2].Type, "IEND");

  const std::string raw = Unstore(chunks[1].Data);
  ASSERT_EQ(raw.size(), 32u * (1 + 32 * 4));
  // Each row is 129 bytes, one filter byte and 32 pixels of 4, so pixel (5, 31) starts at 31 * 129
  // + 1 + 20 = 4020.
  auto pixel = [&](int x, int y) { return raw.substr(y * 129 + 1 + x * 4, 4); };
  EXPECT_EQ(raw[0], '\0') << "no filter";
  EXPECT_EQ(pixel(0, 0), std::string("\xAA\0\0\xFF", 4)) << "red, opaque, top left";
  EXPECT_EQ(pixel(31, 0)[3], '\0') << "transparent top right";
  EXPECT_EQ(pixel(5, 31), std::string("\xFF\xFF\xFF\xFF", 4)) << "white at the bottom";

  // Cut off after 100 bytes, the icon is incomplete and must give no image.
  EXPECT_FALSE(icon::ReadIconImage(ico.Bytes.substr(0, 100)));
  EXPECT_FALSE(icon::ReadIconImage("not an icon"));
}

TEST(PngImage, ALargeImageSpansSeveralStoredBlocks) {
  icon::RgbaImage image;
  image.Width = 200;
  image.Height = 100;
  // The stepping values make rows or bytes that end up in the wrong place visible.
  for (int i = 0; i < image.Width * image.Height * 4; ++i)
    image.Pixels.push_back(static_cast<std::uint8_t>(i * 7));
  const std::vector<Chunk> chunks = Chunks(icon::MakePng(image));
  ASSERT_EQ(chunks.size(), 3u);
  const std::string raw = Unstore(chunks[1].Data);
  // 100 rows of 1 + 800 bytes are 80100, more than the 65535 a stored block can hold.
  ASSERT_EQ(raw.size(), 100u * 801);
  // The last row starts at 79300 and so lies beyond the first block; it is right only if the
  // blocks join without a gap.
  EXPECT_EQ(raw.substr(801 * 99 + 1, 800),
            std::string(reinterpret_cast<const char*>(image.Pixels.data()) + 800 * 99, 800));
}

}  // namespace
