// icon_png ICON PNG: writes the picture of an icon file as a PNG.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/icon/png_image.h"

int main(int argc, char** argv) {
  // Exit status 2 marks a wrong call; 1 marks an icon that cannot be read or decoded, or a target
  // that cannot be written.
  if (argc != 3) {
    std::cerr << "Aufruf: icon_png SYMBOLDATEI ZIEL\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "icon_png: " << argv[1] << " kann nicht gelesen werden\n";
    return 1;
  }
  const std::string ico((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::optional<icon::RgbaImage> image = icon::ReadIconImage(ico);
  if (!image) {
    std::cerr << "icon_png: " << argv[1] << " ist kein Symbol mit 16 Farben\n";
    return 1;
  }
  // The target is opened, and so truncated, after decoding has succeeded; a file that is no usable
  // icon leaves an existing target as it was.
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << icon::MakePng(*image);
  out.close();
  // close() flushes what is still buffered, so testing the stream afterwards catches a failed
  // open, write or flush alike.
  if (!out) {
    std::cerr << "icon_png: " << argv[2] << " kann nicht geschrieben werden\n";
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
