// Build step: stamps the trainer's program file so that the trainer can tell
// at start-up whether the file was changed since it was built.
#include <iostream>
#include <string>

#include "trainer/integrity_check.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: stamp PROGRAM-FILE\n";
    return 2;
  }
  std::string error;
  if (!trainer::StampFile(argv[1], &error)) {
    std::cerr << "stamp: " << error << "\n";
    return 1;
  }
  return 0;
}
