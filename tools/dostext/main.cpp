// dostext SOURCE TARGET [--max-lines N] [--page-lines N]: converts a UTF-8
// document source into a shipped cp437 text file; writes nothing when any
// line or page is unfit.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/dostext/dos_text.h"

namespace {

// A count given to an option: a whole number above 0, else -1.
long OptionCount(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && value > 0 ? value : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const char* usage = "Aufruf: dostext QUELLE ZIEL [--max-lines N] [--page-lines N]\n";
  if (argc < 3 || argc % 2 == 0) {
    std::cerr << usage;
    return 2;
  }
  long maxLines = 0;
  long maxPageLines = 0;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const long value = OptionCount(argv[i + 1]);
    if (value < 0 || (option != "--max-lines" && option != "--page-lines")) {
      std::cerr << usage;
      return 2;
    }
    (option == "--max-lines" ? maxLines : maxPageLines) = value;
  }
  const std::string source = argv[1];
  const std::string target = argv[2];
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::cerr << "dostext: " << source << " kann nicht gelesen werden\n";
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const dostext::DosText converted = dostext::ConvertToDosText(text, maxLines, maxPageLines);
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
