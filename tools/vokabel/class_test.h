#pragma once
// Printed class tests from a vocabulary file: K sheets, each its own random
// choice and order of N pairs from a range of blocks, one page each, then an
// answer key page per sheet. Pages have at most 66 lines of at most 80
// columns and end in a form feed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vokabel {

enum class AskedSide { Foreign, German, Mixed };  // what the question shows

struct TestRequest {
  int FromBlock = 0;
  int ToBlock = 0;
  AskedSide Asked = AskedSide::Foreign;
  int Pairs = 0;
  int Variants = 0;
  std::string Title = "Vokabeltest";
  std::uint32_t Seed = 0;
};

struct StoredPair {
  std::string ForeignWord;  // cp437, without the padding
  std::string Translation;  // cp437, without the padding
};

// The pages, in cp437, each a list of lines without line ends; or the
// German reason the request does not fit the file (empty pages then).
struct TestPages {
  std::vector<std::vector<std::string>> Pages;
  std::string Problem;
};

TestPages MakeClassTest(const std::vector<StoredPair>& records, const TestRequest& request);

// `vokabel test` after the command word; exit status as RunVokabel's.
int RunClassTest(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vokabel
