/*
 * Judges a typed answer against a solution and marks where the two differ; the only data its
 * functions share are constant tables. CheckAnswer tidies the answer, splits the solution into
 * alternatives and tries them without and with their bracketed notes. Differences compares the
 * cores under growing sets of relaxations, so the first match is also the one that needs the
 * fewest. Where nothing matches, the cost of an Alignment picks the closest form as the target.
 * MarkDifferences builds the same kind of alignment against a target and walks it to place marks
 * and gaps.
 */
#include "learning/answer_check.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <limits>
#include <optional>

namespace learning {

namespace {

constexpr char Blank = ' ';
constexpr char Missing = '_';
constexpr unsigned char InvertedExclamation = 0xAD;
constexpr unsigned char InvertedQuestion = 0xA8;
// Counted in the solution's word, not the answer's: "Tische" for "Tasche" (6 letters) is one
// letter off, while "Hand" for "Hund" (4 letters) is wrong.
constexpr std::size_t MinLetterRuleWord = 5;

// A letter of code page 437 beyond a to z: its plain letter, and the
// spelling a keyboard without it uses (umlauts and ß only).
struct Letter437 {
  unsigned char byte;
  std::string_view base;
  std::string_view keyboard;
};

// clang-format off
constexpr std::array<Letter437, 32> Letters{{
    {0x80, "C", ""},   {0x81, "u", "ue"}, {0x82, "e", ""},   {0x83, "a", ""},
    {0x84, "a", "ae"}, {0x85, "a", ""},   {0x86, "a", ""},   {0x87, "c", ""},
    {0x88, "e", ""},   {0x89, "e", ""},   {0x8A, "e", ""},   {0x8B, "i", ""},
    {0x8C, "i", ""},   {0x8D, "i", ""},   {0x8E, "A", "Ae"}, {0x8F, "A", ""},
    {0x90, "E", ""},   {0x93, "o", ""},   {0x94, "o", "oe"}, {0x95, "o", ""},
    {0x96, "u", ""},   {0x97, "u", ""},   {0x98, "y", ""},   {0x99, "O", "Oe"},
    {0x9A, "U", "Ue"}, {0xA0, "a", ""},   {0xA1, "i", ""},   {0xA2, "o", ""},
    {0xA3, "u", ""},   {0xA4, "n", ""},   {0xA5, "N", ""},   {0xE1, "ss", "ss"},
}};
// clang-format on

const Letter437* FindLetter(unsigned char c) {
  // The null result carries meaning of its own: AccentKind takes it as "typed without an accent".
  const auto* found =
      std::find_if(Letters.begin(), Letters.end(), [c](const Letter437& l) { return l.byte == c; });
  return found == Letters.end() ? nullptr : found;
}

// 0x91 and 0x92 are named here because they have no entry in Letters: they count as letters, but
// Canonical has no other spelling to fold them to.
bool IsLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || FindLetter(c) != nullptr || c == 0x91 ||
         c == 0x92;
}

unsigned char LowerCase(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
  // Each pair holds the capital first and its small letter second. A byte found in no pair comes
  // back unchanged, so blanks and punctuation may be passed in too.
  constexpr unsigned char pairs[][2] = {{0x8E, 0x84}, {0x99, 0x94}, {0x9A, 0x81}, {0x90, 0x82},
                                        {0xA5, 0xA4}, {0x8F, 0x86}, {0x80, 0x87}, {0x92, 0x91}};
  for (const auto& pair : pairs)
    if (c == pair[0]) return pair[1];
  return c;
}

// The plain letter in lower case: é, É and e give e; ß stays itself.
unsigned char PlainLetter(unsigned char c) {
  const Letter437* letter = FindLetter(c);
  if (letter && letter->base.size() == 1) return LowerCase(static_cast<unsigned char>(letter->base[0]));
  return LowerCase(c);
}

bool IsEndMark(char c) { return c == '.' || c == '!' || c == '?'; }
bool IsOpeningMark(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte == InvertedExclamation || byte == InvertedQuestion;
}

// Without blanks at the ends and with every run of blanks as one blank.
std::string Tidy(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // A blank is taken only after a non-blank, so at most one can be left at the end and a single
    // pop_back removes it.
    if (c == Blank && (out.empty() || out.back() == Blank)) continue;
    out += c;
  }
  if (!out.empty() && out.back() == Blank) out.pop_back();
  return out;
}

// Where the part that counts begins and ends in a tidied text: an opening
// "¡" "¿" and the final ". ! ?" (with blanks before them) are left out.
struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;
};
Span CoreSpan(std::string_view tidy) {
  // Both loops stop where the ends meet, so a text of nothing but marks gives an empty span. "Gut
  // !" gives 0 to 3: the mark goes first, then the blank before it.
  Span span{0, tidy.size()};
  while (span.begin < span.end && (IsOpeningMark(tidy[span.begin]) || tidy[span.begin] == Blank))
    ++span.begin;
  while (span.end > span.begin && (IsEndMark(tidy[span.end - 1]) || tidy[span.end - 1] == Blank)) --span.end;
  return span;
}
std::string_view Core(std::string_view tidy) {
  const Span span = CoreSpan(tidy);
  return tidy.substr(span.begin, span.end - span.begin);
}

// Needs tidied text, since a blank at either end would hide the mark.
bool SentenceLike(std::string_view tidy) {
  return !tidy.empty() && (IsEndMark(tidy.back()) || IsOpeningMark(tidy.front()));
}

// The whole solution first, then its parts. A comma parts only where the
// solution is not a sentence ("Gut, danke." is one answer); separators
// inside brackets ("erste(r, s)") part nothing.
std::vector<std::string> Alternatives(std::string_view solution) {
  const std::string whole = Tidy(solution);
  // Decided once for the whole solution, before any cutting: a part taken out of a sentence may
  // have lost the mark that shows it was one.
  const bool commaParts = !SentenceLike(whole);
  std::vector<std::string> parts{whole};
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    const char c = whole[i];
    if (c == '(') ++depth;
    // A closing bracket without an opening one is ignored, so the depth never falls below zero and
    // later separators still part.
    if (c == ')' && depth > 0) --depth;
    if (depth > 0) continue;
    std::size_t separator = 0;
    if (c == ';' || (c == ',' && commaParts)) separator = 1;
    if (whole.compare(i, 3, " / ") == 0) separator = 3;
    if (separator == 0) continue;
    parts.push_back(Tidy(std::string_view(whole).substr(start, i - start)));
    start = i + separator;
    // The loop's own ++i follows, so this lands on the first character after the separator. For
    // "a, b" the comma at 1 gives start = 2 and i = 1, and the parts become "a, b", "a" and "b".
    i = start - 1;
  }
  // Without a separator the whole is already the only part; adding the rest would enter it twice.
  if (parts.size() > 1) parts.push_back(Tidy(std::string_view(whole).substr(start)));
  // A separator at the end, as in "a;", leaves an empty last part, which must not count as
  // something to answer. A solution of marks alone leaves no parts at all.
  std::erase_if(parts, [](const std::string& part) { return Core(part).empty(); });
  return parts;
}

std::string WithoutNotes(std::string_view text) {
  std::string out;
  int depth = 0;
  for (const char c : text) {
    // The depth rises before the character is copied and falls after it, so both brackets vanish
    // along with the note: "erste(r, s)" becomes "erste". Tidy then joins the blanks left on
    // either side of a removed note.
    if (c == '(') ++depth;
    if (depth == 0) out += c;
    if (c == ')' && depth > 0) --depth;
  }
  return Tidy(out);
}

// ---- Comparing under relaxed rules -------------------------------------------

// Accents: kept (umlauts may be typed as "ae" ...), or folded to the plain
// letter, umlauts either by their keyboard spelling or by the plain letter.
enum class Accents { Kept, FoldedUmlautsSpelt, FoldedAll };

struct Rules {
  bool ignoreCase = false;
  Accents accents = Accents::Kept;
  bool firstLetterFree = false;  // a sentence's first letter
};

std::string Canonical(std::string_view text, const Rules& rules) {
  std::string out;
  bool firstLetter = true;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const Letter437* letter = FindLetter(c);
    std::string_view piece(&ch, 1);
    // The keyboard spelling applies even with accents kept, and to both texts, so "ae" and "ä"
    // become equal without any relaxation. Only FoldedAll reaches for the plain letter instead,
    // which lets "Madchen" meet "Mädchen".
    if (letter && !letter->keyboard.empty() && rules.accents != Accents::FoldedAll) {
      piece = letter->keyboard;
    } else if (letter && rules.accents != Accents::Kept) {
      piece = letter->base;
    }
    const bool fold = rules.ignoreCase || (rules.firstLetterFree && firstLetter && IsLetter(c));
    // Cleared only after fold is computed, so the first letter itself still benefits. Digits or
    // brackets before it do not use up the freedom.
    if (IsLetter(c)) firstLetter = false;
    for (const char p : piece) out += fold ? static_cast<char>(LowerCase(static_cast<unsigned char>(p))) : p;
  }
  return out;
}

constexpr std::array<std::string_view, 15> ArticleWords{"der", "die", "das", "le",  "la",  "les", "el", "los",
                                                        "las", "il",  "lo",  "gli", "the", "to",  "i"};

// The text after a leading article ("l'" included), when one stands there
// and something follows it. The solution's article must be written as in
// the lists (lower case); the answer's may be typed in any case.
std::optional<std::string_view> AfterArticle(std::string_view text, bool anyCase) {
  const auto lower = [anyCase](char c) {
    return anyCase ? static_cast<char>(LowerCase(static_cast<unsigned char>(c))) : c;
  };
  // The elided article has no blank to find, so it is handled before the word search; a blank
  // typed after the apostrophe is skipped as well.
  if (text.size() > 2 && lower(text[0]) == 'l' && text[1] == '\'')
    return text.substr(text[2] == Blank ? 3 : 2);
  const std::size_t blank = text.find(Blank);
  if (blank == std::string_view::npos || blank + 1 >= text.size()) return std::nullopt;
  // The copy is only for the lookup. The result is cut from the text itself, keeps its case, and
  // is valid only as long as the caller's text.
  std::string word(text.substr(0, blank));
  for (char& c : word) c = lower(c);
  if (std::find(ArticleWords.begin(), ArticleWords.end(), word) == ArticleWords.end()) return std::nullopt;
  return text.substr(blank + 1);
}

// Whether the two differ by one character changed, added, left out, or two
// neighbours swapped, none of them a blank; `at` is where, in `solution`.
bool OneEditApart(std::string_view typed, std::string_view solution, std::size_t& at) {
  const std::size_t shorter = std::min(typed.size(), solution.size());
  std::size_t p = 0;
  while (p < shorter && typed[p] == solution[p]) ++p;
  at = p;
  const auto tail = [](std::string_view s, std::size_t from) { return s.substr(std::min(from, s.size())); };
  if (typed.size() == solution.size()) {
    // Equal texts are not one edit apart. That loses nothing, because Differences has by then
    // tried the same relaxations without the letter rule.
    if (p == typed.size() || typed[p] == Blank || solution[p] == Blank) return false;
    if (tail(typed, p + 1) == tail(solution, p + 1)) return true;
    // Swapped neighbours: "Huase" for "Hause" first differs at 1, the characters at 1 and 2 match
    // crosswise, and the tails "se" agree.
    return p + 1 < typed.size() && typed[p] == solution[p + 1] && typed[p + 1] == solution[p] &&
           typed[p + 1] != Blank && tail(typed, p + 2) == tail(solution, p + 2);
  }
  // One character too many: "Hausse" for "Hause" first differs at 4, and skipping the typed "s"
  // leaves "e" on both sides.
  if (typed.size() == solution.size() + 1)
    return typed[p] != Blank && tail(typed, p + 1) == tail(solution, p);
  if (solution.size() == typed.size() + 1)
    return solution[p] != Blank && tail(solution, p + 1) == tail(typed, p);
  return false;
}

// Letters of the word of `text` at `at`, or of the word just before it when
// the change is an added letter at a word's end.
std::size_t WordLettersAt(std::string_view text, std::size_t at) {
  // With "Hauses" typed for "Hause", the edit lies at 5, past the solution's end; stepping back
  // one finds the word it belongs to.
  if (at >= text.size() || text[at] == Blank) {
    if (at == 0) return 0;
    --at;
  }
  std::size_t begin = at;
  while (begin > 0 && text[begin - 1] != Blank) --begin;
  std::size_t end = at;
  while (end < text.size() && text[end] != Blank) ++end;
  return static_cast<std::size_t>(std::count_if(
      text.begin() + static_cast<std::ptrdiff_t>(begin), text.begin() + static_cast<std::ptrdiff_t>(end),
      [](char c) { return IsLetter(static_cast<unsigned char>(c)); }));
}

bool OneLetterApart(std::string_view typed, std::string_view solution) {
  std::size_t at = 0;
  return OneEditApart(typed, solution, at) && WordLettersAt(solution, at) >= MinLetterRuleWord;
}

// Which accent difference it is: typed without the accent, or with another.
unsigned AccentKind(std::string_view typed, std::string_view solution, bool ignoreCase) {
  // Texts of different length, as with a letter left out or an umlaut spelt with two, cannot be
  // compared position by position, so the plainer kind is reported.
  if (typed.size() != solution.size()) return AccentMissing;
  unsigned kind = 0;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    auto t = static_cast<unsigned char>(typed[i]);
    auto s = static_cast<unsigned char>(solution[i]);
    // Lowered first so that a mere capital on an accented letter is not counted as an accent
    // difference.
    if (ignoreCase) {
      t = LowerCase(t);
      s = LowerCase(s);
    }
    if (t == s || PlainLetter(t) != PlainLetter(s)) continue;
    kind |= FindLetter(t) == nullptr ? AccentMissing : AccentOther;
  }
  // At least one bit must come back. A zero here could make CheckAnswer judge an answer Right that
  // matched only with its accents folded.
  return kind == 0 ? AccentMissing : kind;
}

// These bits only steer the search and differ in value from AnswerDifference; Differences
// translates them, since one accent relaxation can stand for two kinds of difference.
constexpr unsigned CaseRelaxed = 1;
constexpr unsigned AccentRelaxed = 2;
constexpr unsigned ArticleRelaxed = 4;
constexpr unsigned LetterRelaxed = 8;
constexpr unsigned AllRelaxed = 15;

// The relaxations in the order they are tried: fewest first.
constexpr std::array<unsigned, 16> RelaxationOrder() {
  // Gives 0, then 1, 2, 4, 8, then 3, 5, 6, 9, 10, 12, and so on up to 15. Among sets of equal
  // size the lower mask wins, so case is tried before accent, accent before article, article
  // before letter.
  std::array<unsigned, 16> order{};
  std::size_t n = 0;
  for (int count = 0; count <= 4; ++count)
    for (unsigned mask = 0; mask <= AllRelaxed; ++mask)
      if (std::popcount(mask) == count) order[n++] = mask;
  return order;
}

bool MatchesUnder(std::string_view typed, std::string_view solution, unsigned mask, bool sentence) {
  const bool letter = (mask & LetterRelaxed) != 0;
  for (const Accents accents : {Accents::Kept, Accents::FoldedUmlautsSpelt, Accents::FoldedAll}) {
    // Without the accent relaxation only Kept runs; with it, both foldings do. Both are needed:
    // "ueber cafe" meets "über café" only when umlauts are spelt out, "uber cafe" only when they
    // are folded to the plain letter.
    if ((accents != Accents::Kept) != ((mask & AccentRelaxed) != 0)) continue;
    const Rules rules{(mask & CaseRelaxed) != 0, accents, sentence};
    const std::string t = Canonical(typed, rules);
    const std::string s = Canonical(solution, rules);
    if (letter ? OneLetterApart(t, s) : t == s) return true;
  }
  return false;
}

// The difference bits of the fewest relaxations under which the answer
// matches this form of the solution (0: right), or nothing: wrong.
std::optional<unsigned> Differences(std::string_view typed, std::string_view solution, bool sentence) {
  const std::optional<std::string_view> solutionRest = AfterArticle(solution, false);
  const std::optional<std::string_view> typedRest = AfterArticle(typed, true);
  for (const unsigned mask : RelaxationOrder()) {
    const bool article = (mask & ArticleRelaxed) != 0;
    // An article can only be wrong or missing where the solution has one; an extra article before
    // a bare solution is not forgiven here.
    if (article && !solutionRest) continue;
    const std::string_view s = article ? *solutionRest : solution;
    // A wrong article is cut off, a missing one leaves the answer whole: "die Hund" and "Hund"
    // both compare as "Hund" with the solution "der Hund".
    const std::string_view t = article ? typedRest.value_or(typed) : typed;
    if (!MatchesUnder(t, s, mask, sentence)) continue;
    unsigned bits = 0;
    if ((mask & CaseRelaxed) != 0) bits |= CaseDiffers;
    if ((mask & ArticleRelaxed) != 0) bits |= ArticleDiffers;
    if ((mask & LetterRelaxed) != 0) bits |= OneLetter;
    // Works on the texts before Canonical, because folding has removed the very accents it must
    // tell apart.
    if ((mask & AccentRelaxed) != 0) bits |= AccentKind(t, s, (mask & CaseRelaxed) != 0);
    return bits;
  }
  return std::nullopt;
}

// ---- Marking the differences ---------------------------------------------------

constexpr int SoftCost = 3;  // the same letter but for case or accent
// Pairing two different characters costs 10, dropping one and adding the other 20, so the
// alignment prefers a changed character to a gap beside a surplus one.
constexpr int HardCost = 10;

int PairCost(unsigned char typed, unsigned char target, bool caseFree) {
  if (typed == target) return 0;
  if (LowerCase(typed) == LowerCase(target)) return caseFree ? 0 : SoftCost;
  return PlainLetter(typed) == PlainLetter(target) ? SoftCost : HardCost;
}

bool SpeltByKeyboard(std::string_view typed, std::size_t i, unsigned char target) {
  const Letter437* letter = FindLetter(target);
  return letter && !letter->keyboard.empty() && typed.substr(i, 2) == letter->keyboard;
}

// The cheapest alignment of an answer with a target, as a table of the
// cost from (answer position, target position) to both ends.
class Alignment {
 public:
  // Keeps views only, so both texts must outlive the object. The table is filled from the ends
  // backwards because best reads cells further on; the last cell, where both texts are used up,
  // stays 0. caseFreeAt is an index into target, or npos for none.
  Alignment(std::string_view typed, std::string_view target, std::size_t caseFreeAt)
      : t_(typed),
        s_(target),
        caseFreeAt_(caseFreeAt),
        width_(target.size() + 1),
        cost_((typed.size() + 1) * width_, 0) {
    for (std::size_t i = t_.size() + 1; i-- > 0;)
      for (std::size_t j = s_.size() + 1; j-- > 0;)
        if (i < t_.size() || j < s_.size()) at(i, j) = best(i, j).cost;
  }

  int total() const { return cost_[0]; }

  MarkedAnswer marks() const {
    MarkedAnswer out;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < t_.size() || j < s_.size()) {
      const Step step = best(i, j);
      for (std::size_t k = 0; k < step.typed; ++k) out.text += t_[i + k];
      if (step.typed == 0) out.text += Missing;
      // A step is marked when it costs something itself, that is, when its total exceeds that of
      // the cell it leads to. "Hund" against "Hunde" takes four free steps and then a gap of cost
      // 10, giving "Hund_" with only the "_" marked.
      out.marked.resize(out.text.size(), step.cost > at(i + step.typed, j + step.target));
      i += step.typed;
      j += step.target;
    }
    return out;
  }

 private:
  struct Step {
    int cost = std::numeric_limits<int>::max();
    std::size_t typed = 0;
    std::size_t target = 0;
  };

  int& at(std::size_t i, std::size_t j) { return cost_[i * width_ + j]; }
  int at(std::size_t i, std::size_t j) const { return cost_[i * width_ + j]; }

  // At least one text must have characters left, or no step is found and the cost stays at the
  // maximum. Only a strictly cheaper step replaces an earlier one, so on a tie pairing wins over a
  // swap, and a surplus character over a gap.
  Step best(std::size_t i, std::size_t j) const {
    Step step;
    const auto consider = [&](int own, std::size_t di, std::size_t dj) {
      const int cost = own + at(i + di, j + dj);
      if (cost < step.cost) step = Step{cost, di, dj};
    };
    const auto t = [this](std::size_t k) { return static_cast<unsigned char>(t_[k]); };
    const auto s = [this](std::size_t k) { return static_cast<unsigned char>(s_[k]); };
    if (i < t_.size() && j < s_.size()) {
      consider(PairCost(t(i), s(j), j == caseFreeAt_), 1, 1);
      if (SpeltByKeyboard(t_, i, s(j))) consider(0, 2, 1);
      if (i + 1 < t_.size() && j + 1 < s_.size() && t(i) == s(j + 1) && t(i + 1) == s(j) && t(i) != t(i + 1))
        consider(HardCost, 2, 2);
    }
    if (i < t_.size()) consider(HardCost, 1, 0);
    if (j < s_.size()) consider(HardCost, 0, 1);
    return step;
  }

  std::string_view t_;
  std::string_view s_;
  std::size_t caseFreeAt_;
  std::size_t width_;
  std::vector<int> cost_;
};

// Counted within the core, since that is what Alignment indexes, while the mark that shows a
// sentence is only in the tidied target. npos equals no index, so it turns the freedom off.
std::size_t CaseFreePosition(std::string_view tidyTarget, std::string_view core) {
  if (!SentenceLike(tidyTarget)) return std::string_view::npos;
  const auto* first =
      std::find_if(core.begin(), core.end(), [](char c) { return IsLetter(static_cast<unsigned char>(c)); });
  return first == core.end() ? std::string_view::npos : static_cast<std::size_t>(first - core.begin());
}

int DifferenceCost(std::string_view answerCore, const std::string& target) {
  const std::string_view core = Core(target);
  return Alignment(answerCore, core, CaseFreePosition(target, core)).total();
}

}  // namespace

AnswerCheck CheckAnswer(std::string_view typed, std::string_view solution) {
  const std::string answer = Tidy(typed);
  // Only blanks count as empty. An answer such as "?" goes on with an empty core and ends as
  // Wrong.
  if (answer.empty()) return AnswerCheck{AnswerJudgement::Empty, 0, Tidy(solution)};
  const std::string_view answerCore = Core(answer);
  AnswerCheck best{AnswerJudgement::Wrong, 0, Tidy(solution)};
  int bestCost = std::numeric_limits<int>::max();
  for (const std::string& part : Alternatives(solution)) {
    const bool sentence = SentenceLike(part);
    // The form without notes comes first, so it stays the target when both fit equally well. The
    // full form is what lets a typed note match.
    std::vector<std::string> forms{WithoutNotes(part)};
    if (forms.front() != part) forms.push_back(part);
    for (const std::string& form : forms) {
      if (Core(form).empty()) continue;
      const std::optional<unsigned> bits = Differences(answerCore, Core(form), sentence);
      if (bits) {
        // The first match replaces Wrong, a later one only if it has fewer differences; on a tie
        // the earlier alternative stays.
        const bool better = best.judgement == AnswerJudgement::Wrong ||
                            std::popcount(*bits) < std::popcount(best.differences);
        if (better)
          best = AnswerCheck{*bits == 0 ? AnswerJudgement::Right : AnswerJudgement::AlmostRight, *bits, form};
        if (*bits == 0) return best;
      } else if (best.judgement == AnswerJudgement::Wrong) {
        const int cost = DifferenceCost(answerCore, form);
        if (cost < bestCost) {
          bestCost = cost;
          best.target = form;
        }
      }
    }
  }
  return best;
}

MarkedAnswer MarkDifferences(std::string_view typed, std::string_view target) {
  const std::string answer = Tidy(typed);
  const std::string goal = Tidy(target);
  // Opening and closing marks are set aside before aligning and put back unmarked around the
  // result. For "hund!" against "Hund." only "hund" and "Hund" are aligned, the first letter's
  // case is free, and no character is marked.
  const Span span = CoreSpan(answer);
  const std::string_view goalCore = Core(goal);
  const Alignment alignment(std::string_view(answer).substr(span.begin, span.end - span.begin), goalCore,
                            CaseFreePosition(goal, goalCore));
  MarkedAnswer core = alignment.marks();
  MarkedAnswer out;
  out.text = answer.substr(0, span.begin) + core.text + answer.substr(span.end);
  out.marked.assign(span.begin, false);
  out.marked.insert(out.marked.end(), core.marked.begin(), core.marked.end());
  // Extends the marks over the closing part, so that marked keeps one entry per character of text.
  out.marked.resize(out.text.size(), false);
  return out;
}

}  // namespace learning
