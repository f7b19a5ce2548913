// Build step: stamps the trainer's program file so that the trainer can tell
// at start-up whether the file was changed since it was built. With
// --source it writes the stamp of a stamped file as a C++ source, for the
// `lexikant` command, which carries that trainer and must know its file.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "trainer/integrity_check.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The source only changes when the stamp does, so the command is rebuilt
// only after the trainer was.
int WriteStampSource(const std::string& program, const std::string& sourcePath) {
  const std::string image = ReadAll(program);
  std::string stamp;
  if (trainer::ProgramFileIntact(program)) stamp = image.substr(image.size() - trainer::StampSize);
  std::ostringstream source;
  source << "// Made by the build: the stamp of this build's trainer.\n"
         << "#include <string_view>\n\nnamespace launcher {\n\n"
         << "extern const std::string_view ThisBuildsTrainerStamp;\n"
         << "const std::string_view ThisBuildsTrainerStamp{\"";
  static constexpr char Hex[] = "0123456789abcdef";
  for (const unsigned char c : stamp) source << "\\x" << Hex[c >> 4] << Hex[c & 15];
  source << "\", " << stamp.size() << "};\n\n}  // namespace launcher\n";
  if (ReadAll(sourcePath) == source.str()) return 0;
  std::ofstream out(sourcePath, std::ios::binary | std::ios::trunc);
  out << source.str();
  out.close();
  if (!out) {
    std::cerr << "stamp: cannot write " << sourcePath << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--source") return WriteStampSource(argv[2], argv[3]);
  if (argc != 2) {
    std::cerr << "usage: stamp PROGRAM-FILE\n       stamp --source PROGRAM-FILE SOURCE-FILE\n";
    return 2;
  }
  std::string error;
  if (!trainer::StampFile(argv[1], &error)) {
    std::cerr << "stamp: " << error << "\n";
    return 1;
  }
  return 0;
}
