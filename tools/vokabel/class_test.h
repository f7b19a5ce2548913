#pragma once
// Printed class tests: K sheets, each a different random choice and order of
// pairs from a range of blocks, and an answer key with one page per sheet.
// Everything here works on code page 437 text and knows nothing of files or
// printers, so a set is the same on paper, in a printer file and in a test.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vokabel {

enum class TestDirection { ForeignToGerman, GermanToForeign, Mixed };

// "F/D", "D/F" or "gemischt", upper or lower case.
std::optional<TestDirection> TestDirectionNamed(std::string_view name);

struct TestPair {
  std::string ForeignWord;  // cp437, without the padding
  std::string Translation;  // cp437, without the padding
  int Record = 0;
};

// The pairs of records `first` to `last` (1-based, clipped to what the file
// holds) of a vocabulary file's bytes; a record with an empty side gives no
// question and is left out.
std::vector<TestPair> PairsOfRecords(std::string_view fileBytes, int first, int last);

struct Question {
  std::size_t Pair = 0;          // index into the pairs the set was drawn from
  bool AsksForeignWord = false;  // the prompt is the German side
};

using TestSheet = std::vector<Question>;

// A page holds the head and two lines per question, in the key as well.
constexpr int MaxTestPairs = 30;
constexpr int MaxTestVariants = 26;
constexpr int PageLines = 66;
constexpr int PageColumns = 80;
constexpr std::size_t MaxTitleLength = 60;

// How many different sheets (choices in an order) of `pairs` questions a
// pool of `pool` pairs allows, counted up to `cap`.
long DifferentSheets(long pool, long pairs, long cap);

// `variants` sheets of `pairs` questions each, no two in the same order,
// from `seed` alone: the same arguments give the same set everywhere. The
// caller makes sure that many different sheets exist.
std::vector<TestSheet> DrawSheets(std::size_t poolSize, int pairs, int variants, TestDirection direction,
                                  std::uint64_t seed);

struct TestLayout {
  std::string Title;      // cp437, at most MaxTitleLength
  std::string BlockText;  // cp437, which blocks, e.g. "Blöcke 1 bis 2"
  TestDirection Direction = TestDirection::ForeignToGerman;
  std::uint64_t Seed = 0;
};

// The sheets, then the key: every page's lines ended by "\n", a form feed
// after each page.
std::string LayOutTest(const std::vector<TestPair>& pool, const std::vector<TestSheet>& sheets,
                       const TestLayout& layout);

}  // namespace vokabel
