/*
 * Passes the arguments without the program name to RunVokabel and returns its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/vokabel/command_line.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  return vokabel::RunVokabel(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
