/*
 * Reads the picture out of a 16-colour icon file and writes pictures as PNG files. The two halves
 * meet in RgbaImage: the reader resolves palette and mask into four bytes a pixel, top row first,
 * and the writer wraps such rows in a zlib stream and PNG chunks. The reader checks the layout and
 * the size before it touches a pixel and gives an empty result if either doesn't fit. Icon fields
 * have the low byte first, PNG fields the high byte, hence the separate helpers.
 */
#include "tools/icon/png_image.h"

#include <algorithm>
#include <array>

namespace icon {

namespace {

constexpr std::size_t DirectoryBytes = 6 + 16;
constexpr std::size_t InfoHeaderBytes = 40;
constexpr int PaletteColours = 16;
// The length field of a stored block has 16 bits.
constexpr std::size_t StoredBlockMax = 65535;

// The casts keep bytes from 0x80 up from turning negative where char is signed. The caller must
// make sure that both bytes exist.
unsigned Get16(std::string_view b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]) | static_cast<unsigned>(static_cast<std::uint8_t>(b[at + 1])) << 8;
}

std::uint32_t Get32(std::string_view b, std::size_t at) {
  return Get16(b, at) | static_cast<std::uint32_t>(Get16(b, at + 2)) << 16;
}

void PutBig32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// The length counts the data alone, while the checksum covers type and data, which is why the two
// are joined first.
void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  PutBig32(out, static_cast<std::uint32_t>(data.size()));
  std::string typed(type);
  typed += data;
  out += typed;
  PutBig32(out, Crc32(typed));
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
  // The table is built on the first call and kept. Each entry is the remainder of one byte value,
  // so the loop below handles a byte per step instead of a bit.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char ch : bytes) crc = table[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(std::string_view bytes) {
  constexpr std::uint32_t Modulus = 65521;
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const char ch : bytes) {
    // Reducing at each step keeps both sums below 65521, so they can't overflow and each fits its
    // 16-bit half. The single byte "a" gives 98 in both halves, 0x00620062; empty input gives 1.
    a = (a + static_cast<std::uint8_t>(ch)) % Modulus;
    b = (b + a) % Modulus;
  }
  return b << 16 | a;
}

std::optional<RgbaImage> ReadIconImage(std::string_view ico) {
  // The size test comes first, so the fixed positions read here and below lie inside the data.
  // With several images in the file, only the first entry is used.
  if (ico.size() < DirectoryBytes + InfoHeaderBytes || Get16(ico, 2) != 1 || Get16(ico, 4) < 1)
    return std::nullopt;
  const int width = static_cast<std::uint8_t>(ico[6]);
  const int height = static_cast<std::uint8_t>(ico[7]);
  const std::size_t offset = Get32(ico, 18);
  // Mask rows are padded to four bytes. With a width that is a multiple of 32 there is no padding,
  // so the row sizes below are plain divisions.
  if (width == 0 || height == 0 || width % 32 != 0 || offset + InfoHeaderBytes > ico.size())
    return std::nullopt;
  const std::string_view image = ico.substr(offset);
  // Insists on a 40-byte header, four bits a pixel and no compression, as the positions below hold
  // for that layout only.
  if (Get32(image, 0) != InfoHeaderBytes || Get16(image, 14) != 4 || Get32(image, 16) != 0)
    return std::nullopt;

  const std::size_t palette = InfoHeaderBytes;
  const std::size_t colourRowBytes = static_cast<std::size_t>(width) / 2;
  const std::size_t maskRowBytes = static_cast<std::size_t>(width) / 8;
  const std::size_t colours = palette + static_cast<std::size_t>(PaletteColours) * 4;
  // For 32 x 32 pixels the colours start at 104, the mask at 616, and the image ends at 744.
  const std::size_t mask = colours + static_cast<std::size_t>(height) * colourRowBytes;
  // This one test covers all reads in the loop: four bits can't index beyond the 16 palette
  // entries, and both bitmaps end before this point.
  if (mask + static_cast<std::size_t>(height) * maskRowBytes > image.size()) return std::nullopt;

  RgbaImage result;
  result.Width = width;
  result.Height = height;
  result.Pixels.reserve(static_cast<std::size_t>(width) * height * 4);
  // Both bitmaps of an icon file run from the bottom row up.
  for (int y = 0; y < height; ++y) {
    const std::size_t stored = static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const auto pair = static_cast<std::uint8_t>(image[colours + stored * colourRowBytes + x / 2]);
      // Even columns are in the high half of the byte, odd ones in the low half.
      const int index = x % 2 == 0 ? pair >> 4 : pair & 0x0F;
      const auto maskByte = static_cast<std::uint8_t>(image[mask + stored * maskRowBytes + x / 8]);
      const bool transparent = maskByte & (0x80u >> (x % 8));
      const std::size_t entry = palette + static_cast<std::size_t>(index) * 4;  // blue, green, red, 0
      result.Pixels.push_back(static_cast<std::uint8_t>(image[entry + 2]));
      result.Pixels.push_back(static_cast<std::uint8_t>(image[entry + 1]));
      result.Pixels.push_back(static_cast<std::uint8_t>(image[entry]));
      result.Pixels.push_back(transparent ? 0 : 0xFF);
    }
  }
  return result;
}

// Pixels must hold Width * Height * 4 bytes, as the rows are copied without a check. Each row gets
// a filter byte in front, so 32 x 32 pixels make 32 * 129 = 4128 bytes.
std::string MakePng(const RgbaImage& image) {
  std::string raw;
  const std::size_t rowBytes = static_cast<std::size_t>(image.Width) * 4;
  for (int y = 0; y < image.Height; ++y) {
    raw += '\0';  // filter: none
    raw.append(reinterpret_cast<const char*>(image.Pixels.data()) + y * rowBytes, rowBytes);
  }

  std::string zlib = "\x78\x01";  // deflate, 32 KiB window, no dictionary, check bits
  std::size_t pos = 0;
  // The body runs at least once, so even empty data gets the final block that the stream needs.
  // 70000 bytes would become blocks of 65535 and 4465, with only the second marked as last.
  do {
    const std::size_t length = std::min(StoredBlockMax, raw.size() - pos);
    const bool last = pos + length == raw.size();
    zlib += static_cast<char>(last ? 1 : 0);  // stored block, final flag
    zlib += static_cast<char>(length & 0xFF);
    zlib += static_cast<char>(length >> 8);
    // The length is repeated with all bits inverted, again low byte first: 4128 is written as 20
    // 10 DF EF.
    zlib += static_cast<char>(~length & 0xFF);
    zlib += static_cast<char>((~length >> 8) & 0xFF);
    zlib.append(raw, pos, length);
    pos += length;
  } while (pos < raw.size());
  // The check value is taken over the raw rows, not over the blocks around them, and is stored
  // high byte first.
  PutBig32(zlib, Adler32(raw));

  std::string header;
  PutBig32(header, static_cast<std::uint32_t>(image.Width));
  PutBig32(header, static_cast<std::uint32_t>(image.Height));
  header += '\x08';                // bits per sample
  header += '\x06';                // colour with alpha
  header += std::string(3, '\0');  // deflate, adaptive filtering, no interlace

  std::string png = "\x89PNG\r\n\x1a\n";
  // The chunks must come in this order, with the header first and the empty end chunk last.
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", zlib);
  PutChunk(png, "IEND", "");
  return png;
}

}  // namespace icon
