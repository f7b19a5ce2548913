// helpc SOURCE OUTPUT: compiles a UTF-8 help source into a help file. On a
// source error it names file and line, writes nothing and exits with 1.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "help_compiler.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Aufruf: helpc QUELLE.txt ZIEL.HLP\n";
    return 2;
  }
  const std::string sourcePath = argv[1];
  const std::string outputPath = argv[2];
  std::ifstream in(sourcePath, std::ios::binary);
  if (!in) {
    std::cerr << "helpc: " << sourcePath << ": Datei nicht lesbar\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();

  std::string bytes;
  try {
    bytes = helpc::CompileHelp(text.str(), sourcePath);
  } catch (const helpc::SourceError& error) {
    std::cerr << "helpc: " << error.what() << "\n";
    return 1;
  }

  // Written beside the target and renamed, so a failed write never leaves a
  // half help file for the disk.
  const std::string partial = outputPath + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::cerr << "helpc: " << outputPath << ": Datei nicht schreibbar\n";
      std::remove(partial.c_str());
      return 1;
    }
  }
  if (std::rename(partial.c_str(), outputPath.c_str()) != 0) {
    std::cerr << "helpc: " << outputPath << ": Datei nicht schreibbar\n";
    std::remove(partial.c_str());
    return 1;
  }
  return 0;
}
