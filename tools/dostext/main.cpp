// dostext SOURCE TARGET [--max-lines N]: converts a UTF-8 document source into
// a shipped cp437 text file; writes nothing when any line is unfit.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/dostext/dos_text.h"

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--max-lines")) {
    std::cerr << "Aufruf: dostext QUELLE ZIEL [--max-lines N]\n";
    return 2;
  }
  const std::string source = argv[1];
  const std::string target = argv[2];
  const long maxLines = argc == 5 ? std::atol(argv[4]) : 0;
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::cerr << "dostext: " << source << " kann nicht gelesen werden\n";
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const dostext::DosText converted = dostext::ConvertToDosText(text, maxLines);
  if (!converted.Errors.empty()) {
    for (const auto& error : converted.Errors) {
      std::cerr << "dostext: " << source;
      if (error.Line > 0) std::cerr << ", Zeile " << error.Line;
      std::cerr << ": " << error.Message << "\n";
    }
    return 1;
  }
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out << converted.Bytes;
  out.close();
  if (!out) {
    std::cerr << "dostext: " << target << " kann nicht geschrieben werden\n";
    std::remove(target.c_str());
    return 1;
  }
  return 0;
}
