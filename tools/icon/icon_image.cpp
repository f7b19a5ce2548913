/*
 * Turns a picture drawn in text into the bytes of an icon file with one 16-colour image. The text
 * is first read into rows of colour numbers, with all complaints collected along the way. Only a
 * picture without complaints goes on to the encoder, which relies on that and checks nothing
 * itself. The encoder appends strictly in file order: directory, image header, palette, colour
 * bitmap, mask. Sizes and offsets come from the constants at the top, so these must agree with
 * what is appended.
 */
#include "tools/icon/icon_image.h"

#include <array>
#include <cstdint>

#include "tools/text_lines/text_lines.h"

namespace icon {

namespace {

constexpr int Colours = 16;
constexpr int BitsPerPixel = 4;
// A six-byte file header and one entry of sixteen bytes.
constexpr int DirectoryBytes = 6 + 16;
constexpr int InfoHeaderBytes = 40;
constexpr int PaletteBytes = Colours * 4;
constexpr int ColourRowBytes = IconSize * BitsPerPixel / 8;
constexpr int MaskRowBytes = 4;  // 32 bits, already a multiple of four bytes
// 40 + 64 + 32 * 16 + 32 * 4 = 744 bytes, which makes a file of 766 with the directory.
constexpr int ImageBytes =
    InfoHeaderBytes + PaletteBytes + IconSize * ColourRowBytes + IconSize * MaskRowBytes;
constexpr int Transparent = -1;

// The PC's sixteen text colours, red, green, blue.
constexpr std::array<std::array<std::uint8_t, 3>, Colours> Palette{{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// Appends the low byte first, as the icon format wants it; Put32 builds on that with the low half
// first.
void Put16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, unsigned long value) {
  Put16(out, static_cast<unsigned>(value & 0xFFFF));
  Put16(out, static_cast<unsigned>((value >> 16) & 0xFFFF));
}

// Gives 0 to 15 for a colour, Transparent for a dot and -2 for anything else. Capital letters
// count as unknown.
int PixelValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c == '.') return Transparent;
  return -2;
}

using Rows = std::vector<std::array<int, IconSize>>;

// The picture's rows of colour numbers; what is wrong with it goes to errors.
Rows ReadPicture(std::string_view picture, std::vector<std::string>& errors) {
  Rows rows;
  text_lines::ForEachLine(picture, [&](std::string_view line, long lineNumber) {
    // Comment lines add no row but still count in the line numbers of the messages. An empty line
    // is not a comment and fails the width check.
    if (!line.empty() && line.front() == '#') return;
    const std::string where = "Zeile " + std::to_string(lineNumber) + ": ";
    if (line.size() != IconSize) {
      errors.push_back(where + "erwartet sind 32 Bildpunkte, gefunden " + std::to_string(line.size()));
      // The line adds no row, so the message about the number of rows appears as well.
      return;
    }
    std::array<int, IconSize> row{};
    for (int x = 0; x < IconSize; ++x) {
      row[x] = PixelValue(line[x]);
      if (row[x] == -2) {
        errors.push_back(where + "unbekannte Farbe „" + std::string(1, line[x]) + "“");
        // One message per line is enough. The row is still added below, so a wrong colour doesn't
        // also upset the row count.
        break;
      }
    }
    rows.push_back(row);
  });
  if (rows.size() != IconSize) {
    errors.push_back("erwartet sind 32 Bildzeilen, gefunden " + std::to_string(rows.size()));
  }
  return rows;
}

// The icon file of a picture of IconSize full rows.
std::string IcoBytes(const Rows& rows) {
  std::string out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // an icon, not a cursor
  Put16(out, 1);  // one image
  out += static_cast<char>(IconSize);
  out += static_cast<char>(IconSize);
  out += static_cast<char>(Colours);
  out += '\0';
  Put16(out, 1);  // colour planes
  Put16(out, BitsPerPixel);
  Put32(out, ImageBytes);
  Put32(out, DirectoryBytes);

  Put32(out, InfoHeaderBytes);
  Put32(out, IconSize);
  Put32(out, static_cast<std::size_t>(IconSize) * 2);  // colour image and mask stacked
  Put16(out, 1);
  Put16(out, BitsPerPixel);
  Put32(out, 0);  // uncompressed
  Put32(out, static_cast<std::size_t>(IconSize) * (ColourRowBytes + MaskRowBytes));
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, Colours);
  Put32(out, 0);
  for (const auto& rgb : Palette) {
    out += static_cast<char>(rgb[2]);
    // Palette entries are stored as blue, green, red and a zero byte, the reverse of the table
    // above.
    out += static_cast<char>(rgb[1]);
    out += static_cast<char>(rgb[0]);
    out += '\0';
  }
  // Both bitmaps run from the bottom row up.
  for (int y = IconSize - 1; y >= 0; --y) {
    for (int x = 0; x < IconSize; x += 2) {
      // Two pixels share a byte, the left one in the high half: "1c" gives 0x1C. A transparent
      // pixel is written as colour 0, black, so that the mask alone lets the background through.
      const int left = rows[y][x] == Transparent ? 0 : rows[y][x];
      const int right = rows[y][x + 1] == Transparent ? 0 : rows[y][x + 1];
      out += static_cast<char>((left << 4) | right);
    }
  }
  for (int y = IconSize - 1; y >= 0; --y) {
    for (int byte = 0; byte < MaskRowBytes; ++byte) {
      unsigned bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        // A set bit means transparent, and the highest bit is the leftmost pixel. Pixel 9 is bit
        // 0x40 of the second byte.
        if (rows[y][byte * 8 + bit] == Transparent) bits |= 0x80u >> bit;
      }
      out += static_cast<char>(bits);
    }
  }
  return out;
}

}  // namespace

IconFile MakeIcon(std::string_view picture) {
  IconFile result;
  const Rows rows = ReadPicture(picture, result.Errors);
  // Having no errors guarantees 32 full rows of known values, which IcoBytes() needs for its
  // indexing.
  if (result.Errors.empty()) result.Bytes = IcoBytes(rows);
  return result;
}

}  // namespace icon
