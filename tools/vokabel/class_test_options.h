#pragma once
// The command line of `vokabel test`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/vokabel/class_test.h"

namespace vokabel {

struct ClassTestOptions {
  std::optional<std::string> Collection;  // --sammlung NAME in place of the vocabulary file
  std::vector<std::string> Files;         // the arguments that are no options
  int FromBlock = 0;                      // --bloecke A-B
  int ToBlock = 0;
  std::optional<TestDirection> Direction = TestDirection::ForeignToGerman;
  int Pairs = 0;                      // --paare
  int Variants = 1;                   // --varianten
  std::optional<std::string> Title;   // UTF-8, as given
  std::optional<std::string> Output;  // --ausgabe: a UTF-8 text file ("-" standard output)
  std::optional<std::uint64_t> Seed;
  std::string Problem;  // German, one line; set when the command line is wrong
};

// `args` after the word "test".
ClassTestOptions ParseClassTestOptions(const std::vector<std::string>& args);

}  // namespace vokabel
