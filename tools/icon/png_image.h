#pragma once
// The program icon for desktops that want a PNG: the picture of an icon file
// as the icon maker writes it, turned into an uncompressed PNG. Deflate's
// stored blocks need no compressor, and at 32 x 32 pixels the file stays
// small, so no image or compression library is needed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace icon {

struct RgbaImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;  // rows from the top, four bytes a pixel
};

std::uint32_t Crc32(std::string_view bytes);
std::uint32_t Adler32(std::string_view bytes);

// The one image of a 16-colour icon file with its transparency mask; empty
// for any other layout.
std::optional<RgbaImage> ReadIconImage(std::string_view ico);

// A PNG of the image: eight-bit RGBA, no interlacing, zlib stored blocks.
std::string MakePng(const RgbaImage& image);

}  // namespace icon
