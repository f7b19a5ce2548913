// icon_maker PICTURE TARGET: writes the icon drawn in PICTURE as an .ico file.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/icon/icon_image.h"

// Returns 2 for a wrong call and 1 for any failure in reading, drawing or writing.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Aufruf: icon_maker BILD ZIEL\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "icon_maker: " << argv[1] << " kann nicht gelesen werden\n";
    return 1;
  }
  const std::string picture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const icon::IconFile file = icon::MakeIcon(picture);
  // Prints every complaint before giving up, so a picture can be corrected in one go. The target
  // has not been opened yet and stays as it was.
  for (const auto& error : file.Errors) std::cerr << "icon_maker: " << argv[1] << ", " << error << "\n";
  if (!file.Errors.empty()) return 1;
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << file.Bytes;
  // Closing flushes the buffer, so a late write error shows in the check below. A partly written
  // target is then removed.
  out.close();
  if (!out) {
    std::cerr << "icon_maker: " << argv[2] << " kann nicht geschrieben werden\n";
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
