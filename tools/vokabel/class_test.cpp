/*
 * Draws random question sheets from a pool of vocabulary pairs and lays them out as fixed-width
 * code page 437 pages. PairsOfRecords cuts a file's bytes into the pool, DrawSheets picks indices
 * into it, and LayOutTest turns pool and indices into text, so the last step needs the very pool
 * the sheets were drawn from. The one changing state is the random engine passed by reference
 * through a draw: how often and in what order it is called decides what a seed yields. A reordered
 * or added draw therefore gives old seeds other sheets.
 */
#include "tools/vokabel/class_test.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <stdexcept>

#include "pc/cp437.h"
#include "vocab/vocabulary.h"

namespace vokabel {

namespace {

constexpr char Rule = '\xC4';  // the box-drawing line of code page 437
constexpr char WriteLine = '_';
constexpr char FormFeed = '\f';
constexpr std::size_t NumberWidth = 5;  // "  12. "
constexpr std::size_t Gap = 2;

// A field as a sheet shows it: without padding, and with the controls that
// would move the print head (a stray tab, line end or form feed in a record)
// as blanks, so no record can break a page.
std::string Field(std::string_view bytes) {
  // One byte is swapped for one blank, so the length still equals the printed columns. Controls at
  // the end become blanks before the trim below and vanish with the padding.
  std::string text(bytes);
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r' || c == FormFeed || c == '\0') c = ' ';
  }
  const std::size_t end = text.find_last_not_of(' ');
  // A field of blanks alone becomes empty, which is how PairsOfRecords recognises a missing side.
  // Leading blanks stay.
  text.resize(end == std::string::npos ? 0 : end + 1);
  return text;
}

// A number below `bound` (> 0), every one equally likely. The engine is fully
// specified by the language, the reduction here too, so a seed gives the same
// set with any compiler.
std::uint64_t Below(std::mt19937_64& random, std::uint64_t bound) {
  // Unsigned arithmetic wraps, so 0 - bound is 2^64 - bound, which has the same remainder. For
  // bound 10 this is 6: the values 0 to 5 are drawn again, and what is left is a multiple of ten
  // values, so no remainder is favoured.
  const std::uint64_t rejected = (0 - bound) % bound;  // 2^64 mod bound
  std::uint64_t value;
  do {
    value = random();
  } while (value < rejected);
  return value % bound;
}

// Fills the slots from the back: slot i - 1 gets one of the i items still open, itself included.
// std::shuffle would leave the resulting order to the library, and a seed would no longer mean the
// same set everywhere.
template <typename T>
void Shuffle(std::vector<T>& items, std::mt19937_64& random) {
  for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[Below(random, i)]);
}

// Needs pairs <= poolSize; beyond that poolSize - i reaches 0, which Below can't take as a bound.
TestSheet DrawSheet(std::size_t poolSize, int pairs, TestDirection direction, std::mt19937_64& random) {
  std::vector<std::size_t> order(poolSize);
  for (std::size_t i = 0; i < poolSize; ++i) order[i] = i;
  const auto count = static_cast<std::size_t>(pairs);
  // Only the first `count` slots are shuffled. With a pool of 5 and 2 pairs, slot 0 picks among 5
  // and slot 1 among the 4 left, so no pair comes twice on a sheet.
  for (std::size_t i = 0; i < count; ++i) std::swap(order[i], order[i + Below(random, poolSize - i)]);
  // Mixed: half the questions each way, the odd one by a coin.
  std::vector<char> asksForeign(count, direction == TestDirection::GermanToForeign ? char{1} : char{0});
  if (direction == TestDirection::Mixed) {
    // Seven questions give 3 + 0 or 3 + 1 asking for the foreign word. The coin is drawn for odd
    // counts only, so an even count takes nothing from the engine here.
    const std::size_t foreign = count / 2 + (count % 2 == 1 ? Below(random, 2) : 0);
    std::fill(asksForeign.begin(), asksForeign.begin() + static_cast<std::ptrdiff_t>(foreign), char{1});
    // Without this the questions for the foreign word would all stand at the top.
    Shuffle(asksForeign, random);
  }
  TestSheet sheet(count);
  for (std::size_t i = 0; i < count; ++i) sheet[i] = {order[i], asksForeign[i] != 0};
  return sheet;
}

// Directions are left out of the comparison: two mixed sheets with the same pairs in the same
// order count as one. DifferentSheets counts in the same way.
bool SameOrder(const TestSheet& a, const TestSheet& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const Question& x, const Question& y) { return x.Pair == y.Pair; });
}

std::string Repeat(char c, std::size_t count) { return std::string(count, c); }

// `left` and `right` on one line of the page's width, right flush right.
std::string Spread(const std::string& left, const std::string& right) {
  // A title of 60 and the 19 characters of a key's "Variante A" head make 79, so one blank fills
  // the line to exactly 80. Longer texts still get one blank and run over the width.
  const std::size_t used = left.size() + right.size();
  return left + Repeat(' ', used < PageColumns ? PageColumns - used : 1) + right;
}

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Right-aligns number and dot in four columns: 7 gives two blanks, "7." and a blank. Four columns
// hold numbers up to 999.
std::string NumberText(std::size_t number) {
  const std::string text = std::to_string(number) + ".";
  return std::string(NumberWidth - 1 - text.size(), ' ') + text + " ";
}

std::string Prompt(const TestPair& pair, const Question& question) {
  return question.AsksForeignWord ? pair.Translation : pair.ForeignWord;
}

// The mirror of Prompt; both must read the flag in opposite ways, or the key would repeat the
// question.
std::string Solution(const TestPair& pair, const Question& question) {
  return question.AsksForeignWord ? pair.ForeignWord : pair.Translation;
}

// Measured per sheet, so its columns are as narrow as its own prompts allow. Bytes equal columns
// because code page 437 has one byte per character.
std::size_t PromptWidth(const std::vector<TestPair>& pool, const TestSheet& sheet) {
  std::size_t width = 0;
  for (const Question& question : sheet)
    width = std::max(width, Prompt(pool[question.Pair], question).size());
  return width;
}

std::string Instruction(TestDirection direction) {
  switch (direction) {
    case TestDirection::ForeignToGerman: return "Übersetzen Sie ins Deutsche."_cp;
    case TestDirection::GermanToForeign: return "Übersetzen Sie in die Fremdsprache."_cp;
    case TestDirection::Mixed: return "Übersetzen Sie jedes Wort in die andere Sprache."_cp;
  }
  return {};
}

std::string DirectionName(TestDirection direction) {
  switch (direction) {
    case TestDirection::ForeignToGerman: return "F/D";
    case TestDirection::GermanToForeign: return "D/F";
    case TestDirection::Mixed: return "gemischt";
  }
  return {};
}

std::string Page(const std::vector<std::string>& lines) {
  std::string page;
  for (const std::string& line : lines) page += line + "\n";
  return page + FormFeed;
}

// Six head lines and two per question: 30 questions give 66 lines, exactly PageLines. Another head
// line means a lower MaxTestPairs.
std::string SheetPage(const std::vector<TestPair>& pool, const TestSheet& sheet, char letter,
                      const TestLayout& layout) {
  const std::string points = std::to_string(sheet.size());
  std::vector<std::string> lines = {
      Spread(layout.Title, std::string("Variante ") + letter),
      Repeat(Rule, PageColumns),
      "",
      "Name: " + Repeat(WriteLine, 30) + "   Klasse: " + Repeat(WriteLine, 10) +
          "   Datum: " + Repeat(WriteLine, 13),
      "",
      Spread(Instruction(layout.Direction), "Punkte: ____ von " + points),
  };
  const std::size_t width = PromptWidth(pool, sheet);
  for (std::size_t i = 0; i < sheet.size(); ++i) {
    // A blank line between the questions leaves room for handwriting.
    lines.emplace_back();
    const std::string prompt = Prompt(pool[sheet[i].Pair], sheet[i]);
    // A widest prompt of 20 makes 27 columns used and 53 for writing, so each writing line starts
    // in the same column and ends at 80. The widest prompt may have 73 characters at most.
    const std::size_t used = NumberWidth + width + Gap;
    lines.push_back(NumberText(i + 1) + Padded(prompt, width + Gap) + Repeat(WriteLine, PageColumns - used));
  }
  return Page(lines);
}

// Four head lines, at most two per question and two closing lines: again 66 for 30 questions.
std::string KeyPage(const std::vector<TestPair>& pool, const TestSheet& sheet, char letter,
                    const TestLayout& layout) {
  std::vector<std::string> lines = {
      Spread(layout.Title, "L\x94sungen Variante " + std::string(1, letter)),
      Repeat(Rule, PageColumns),
      layout.BlockText + ", Richtung " + DirectionName(layout.Direction),
      "",
  };
  const std::size_t width = PromptWidth(pool, sheet);
  for (std::size_t i = 0; i < sheet.size(); ++i) {
    const TestPair& pair = pool[sheet[i].Pair];
    const std::string prompt = NumberText(i + 1) + Padded(Prompt(pair, sheet[i]), width);
    const std::string solution = "= " + Solution(pair, sheet[i]);
    // The rare pair with two long sides gets its solution on a line of its own.
    if (prompt.size() + 1 + solution.size() <= PageColumns) {
      lines.push_back(prompt + " " + solution);
    } else {
      // Field takes off the padding that Padded has just added.
      lines.push_back(Field(prompt));
      lines.push_back(Repeat(' ', NumberWidth) + solution);
    }
  }
  lines.emplace_back();
  // The seed is printed on the key only; the sheets don't show it.
  lines.push_back(Spread("Punkte: 1 je richtige Antwort, zusammen " + std::to_string(sheet.size()),
                         "--seed " + std::to_string(layout.Seed)));
  return Page(lines);
}

}  // namespace

std::optional<TestDirection> TestDirectionNamed(std::string_view name) {
  std::string lower;
  // tolower is undefined for negative values, which bytes from 0x80 on are where char is signed.
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "f/d") return TestDirection::ForeignToGerman;
  if (lower == "d/f") return TestDirection::GermanToForeign;
  if (lower == "gemischt") return TestDirection::Mixed;
  return std::nullopt;
}

std::vector<TestPair> PairsOfRecords(std::string_view fileBytes, int first, int last) {
  std::vector<TestPair> pairs;
  const auto length = static_cast<std::size_t>(vocab::RecordLength);
  // The second condition stops at the last whole record, so a partial one at the end gives no
  // pair.
  for (int n = std::max(first, 1); n <= last && static_cast<std::size_t>(n) * length <= fileBytes.size();
       ++n) {
    const std::string_view record = fileBytes.substr(static_cast<std::size_t>(n - 1) * length, length);
    TestPair pair{Field(record.substr(0, vocab::ForeignWordWidth)),
                  Field(record.substr(vocab::ForeignWordWidth)), n};
    // Dropped records close the gap, so an index into the pool is no record number; Record keeps
    // that.
    if (!pair.ForeignWord.empty() && !pair.Translation.empty()) pairs.push_back(std::move(pair));
  }
  return pairs;
}

long DifferentSheets(long pool, long pairs, long cap) {
  long sheets = 1;
  // Pool 5 and 2 pairs give 5 * 4 = 20. Stopping at the cap keeps the product from overflowing for
  // long sheets, and more pairs than the pool holds meet the factor 0, so the result is 0.
  for (long i = 0; i < pairs && sheets < cap; ++i) sheets *= pool - i;
  return std::max(0L, std::min(sheets, cap));
}

std::vector<TestSheet> DrawSheets(std::size_t poolSize, int pairs, int variants, TestDirection direction,
                                  std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<TestSheet> sheets;
  // Only when hardly more sheets exist than are asked for does a draw repeat
  // an earlier one; even then a few dozen draws find the rest.
  for (long attempts = 0; static_cast<int>(sheets.size()) < variants; ++attempts) {
    // Ends a loop that could not finish: a pool of 2 with 2 pairs has two orders, so a third
    // variant never comes.
    if (attempts > 100000L * variants) throw std::logic_error("too few different sheets for the set");
    // A rejected draw has still moved the engine on, the same way for the same seed. The number of
    // variants doesn't enter a draw, so asking for more keeps the first sheets as they were.
    TestSheet sheet = DrawSheet(poolSize, pairs, direction, random);
    if (std::none_of(sheets.begin(), sheets.end(), [&](const TestSheet& s) { return SameOrder(s, sheet); }))
      sheets.push_back(std::move(sheet));
  }
  return sheets;
}

std::string LayOutTest(const std::vector<TestPair>& pool, const std::vector<TestSheet>& sheets,
                       const TestLayout& layout) {
  std::string text;
  // Sheet and key with the same index get the same letter. Counting from 'A' stays within the
  // alphabet for up to MaxTestVariants sheets.
  for (std::size_t i = 0; i < sheets.size(); ++i)
    text += SheetPage(pool, sheets[i], static_cast<char>('A' + i), layout);
  for (std::size_t i = 0; i < sheets.size(); ++i)
    text += KeyPage(pool, sheets[i], static_cast<char>('A' + i), layout);
  return text;
}

}  // namespace vokabel
