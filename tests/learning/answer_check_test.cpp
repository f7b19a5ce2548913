// The typed quiz's check on answers to pairs of the shipped lists: each rule
// has cases that turn out otherwise without it, and the marks under the
// solution show exactly what differs.
#include "learning/answer_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "pc/cp437.h"

namespace {

using learning::AnswerJudgement;
using J = learning::AnswerJudgement;
constexpr unsigned Article = learning::ArticleDiffers;
constexpr unsigned Accent = learning::AccentMissing;
constexpr unsigned OtherAccent = learning::AccentOther;
constexpr unsigned Letter = learning::OneLetter;
constexpr unsigned Case = learning::CaseDiffers;

struct Case_ {
  const char* list;      // the shipped list the solution is taken from
  const char* typed;     // UTF-8
  const char* solution;  // UTF-8, a whole field of that list
  AnswerJudgement judgement;
  unsigned differences;
};

// clang-format off
const Case_ Cases[] = {
    // Exact, and blanks at the ends and in runs.
    {"en", "hallo", "hallo", J::Right, 0},
    {"fr", "  die   Leute ", "die Leute (Pl.)", J::Right, 0},
    // Alternatives: any one part, or the whole.
    {"it", "tschüss", "hallo, tschüss", J::Right, 0},
    {"it", "hallo", "hallo, tschüss", J::Right, 0},
    {"es", "die Kappe", "die Schirmmütze, die Kappe", J::Right, 0},
    {"es", "die Freundin", "der Freund / die Freundin", J::Right, 0},
    {"es", "der Freund / die Freundin", "der Freund / die Freundin", J::Right, 0},
    {"es", "Encantada", "Encantado. / Encantada.", J::Right, 0},
    {"it", "Guten Tag", "Guten Morgen! / Guten Tag!", J::Right, 0},
    // ... but a sentence is not cut at its comma.
    {"es", "Gut, danke", "Gut, danke.", J::Right, 0},
    {"es", "Gut", "Gut, danke.", J::Wrong, 0},
    // Notes in brackets: left out, or typed as they stand.
    {"fr", "bitte", "bitte (beim Duzen)", J::Right, 0},
    {"fr", "bitte (beim Duzen)", "bitte (beim Duzen)", J::Right, 0},
    {"fr", "bitte (beim Siezen)", "bitte (beim Duzen)", J::Wrong, 0},
    {"es", "erste", "erste(r, s)", J::Right, 0},
    {"it", "l'età", "l'età (f.)", J::Right, 0},
    // The final mark, the opening Spanish one, a sentence's first letter.
    {"en", "Gute Nacht", "Gute Nacht!", J::Right, 0},
    {"fr", "Bonne nuit", "Bonne nuit !", J::Right, 0},
    {"es", "Hasta mañana", "¡Hasta mañana!", J::Right, 0},
    {"fr", "merci beaucoup", "Merci beaucoup !", J::Right, 0},
    // A keyboard without umlauts and ß.
    {"es", "die Schirmmuetze", "die Schirmmütze, die Kappe", J::Right, 0},
    {"en", "Wie heisst du?", "Wie heißt du?", J::Right, 0},
    {"fr", "der Schluessel", "der Schlüssel", J::Right, 0},
    // Case inside a sentence, and of a noun.
    {"en", "die jacke", "die Jacke", J::AlmostRight, Case},
    {"fr", "Der Vater", "der Vater", J::AlmostRight, Case},
    {"en", "wie heißt du?", "Wie heißt du?", J::Right, 0},
    {"en", "Wie Heißt du?", "Wie heißt du?", J::AlmostRight, Case},
    // Accents: missing, or another one.
    {"fr", "la bibliotheque", "la bibliothèque", J::AlmostRight, Accent},
    {"es", "el nino", "el niño / la niña", J::AlmostRight, Accent},
    {"it", "l'eta", "l'età (f.)", J::AlmostRight, Accent},
    {"fr", "la clè", "la clé", J::AlmostRight, OtherAccent},
    {"fr", "der Schlussel", "der Schlüssel", J::AlmostRight, Accent},
    // Articles: wrong or missing, in each language.
    {"en", "der Jacke", "die Jacke", J::AlmostRight, Article},
    {"en", "Jacke", "die Jacke", J::AlmostRight, Article},
    {"fr", "garçon", "le garçon", J::AlmostRight, Article},
    {"it", "il zio", "lo zio", J::AlmostRight, Article},
    {"es", "pantalones", "los pantalones", J::AlmostRight, Article},
    {"en", "hurt", "to hurt", J::AlmostRight, Article},
    {"it", "amico", "l'amico / l'amica", J::AlmostRight, Article},
    {"en", "the coat", "coat", J::Wrong, 0},
    // One letter in a word of five or more: changed, missing, extra, swapped.
    {"en", "das Medikamant", "das Medikament", J::AlmostRight, Letter},
    {"en", "der Pulover", "der Pullover", J::AlmostRight, Letter},
    {"es", "der Kellnner", "der Kellner / die Kellnerin", J::AlmostRight, Letter},
    {"en", "der Mantle", "der Mantel", J::AlmostRight, Letter},
    {"en", "die Hase", "die Hose", J::Wrong, 0},
    {"en", "der Pulovr", "der Pullover", J::Wrong, 0},
    {"en", "das Medekamant", "das Medikament", J::Wrong, 0},
    // Several kinds together; the fewest that explain the answer.
    {"fr", "le bibliotheque", "la bibliothèque", J::AlmostRight, Article | Accent},
    {"en", "der jacke", "die Jacke", J::AlmostRight, Article | Case},
    // Wrong, and nothing typed.
    {"fr", "die Mutter", "der Vater", J::Wrong, 0},
    {"fr", "   ", "der Vater", J::Empty, 0},
};
// clang-format on

std::string Cp(const char* utf8) { return pc::Utf8ToCp437(utf8).value(); }

std::string ListPath(const std::string& list) {
  const std::string name = list == "en" ? "grundwortschatz.tsv" : "grundwortschatz-" + list + ".tsv";
  return std::string(LEXIKANT_SOURCE_DIR) + "/data/vocabulary/" + name;
}

// Whether the text is one whole field of a pair of the list.
bool ListHolds(const std::string& list, const std::string& field) {
  std::ifstream in(ListPath(list));
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos || line[0] == '#') continue;
    if (line.substr(0, tab) == field || line.substr(tab + 1) == field) return true;
  }
  return false;
}

TEST(AnswerCheck, CasesFromTheShippedLists) {
  for (const Case_& c : Cases) {
    SCOPED_TRACE(std::string(c.list) + ": \"" + c.typed + "\" for \"" + c.solution + "\"");
    EXPECT_TRUE(ListHolds(c.list, c.solution)) << "not a field of " << ListPath(c.list);
    const learning::AnswerCheck check = learning::CheckAnswer(Cp(c.typed), Cp(c.solution));
    EXPECT_EQ(check.judgement, c.judgement);
    EXPECT_EQ(check.differences, c.differences);
  }
}

// A right answer is held against the form it matched, and shows no mark.
TEST(AnswerCheck, RightAnswersCarryNoMark) {
  for (const Case_& c : Cases) {
    if (c.judgement != J::Right) continue;
    const learning::AnswerCheck check = learning::CheckAnswer(Cp(c.typed), Cp(c.solution));
    const learning::MarkedAnswer marks = learning::MarkDifferences(Cp(c.typed), check.target);
    EXPECT_EQ(std::count(marks.marked.begin(), marks.marked.end(), true), 0)
        << c.typed << " against " << pc::Cp437ToUtf8Text(check.target);
  }
}

TEST(AnswerCheck, TheTargetIsTheClosestPart) {
  EXPECT_EQ(learning::CheckAnswer(Cp("die Kape"), Cp("die Schirmmütze, die Kappe")).target, "die Kappe");
  EXPECT_EQ(learning::CheckAnswer(Cp("bitte (beim Duzen)"), Cp("bitte (beim Duzen)")).target,
            "bitte (beim Duzen)");
  EXPECT_EQ(learning::CheckAnswer(Cp("bitte"), Cp("bitte (beim Duzen)")).target, "bitte");
  // A wrong answer still gets the part it came nearest to, for its marks.
  EXPECT_EQ(learning::CheckAnswer(Cp("die Kartoffel"), Cp("die Schirmmütze, die Kappe")).target, "die Kappe");
}

TEST(AnswerCheck, MarksShowWhatDiffers) {
  struct Mark {
    const char* typed;
    const char* target;
    const char* shown;  // UTF-8
    const char* marks;  // '^' under each marked character
  };
  const Mark marks[] = {
      {"la bibliotheque", "la bibliothèque", "la bibliotheque", "           ^   "},
      {"der Pulover", "der Pullover", "der Pul_over", "       ^    "},
      {"der Mantle", "der Mantel", "der Mantle", "        ^^"},
      {"Jacke", "die Jacke", "____Jacke", "^^^^     "},
      {"die  jacke !", "die Jacke", "die jacke !", "    ^      "},
      {"die Schirmmuetze", "die Schirmmütze", "die Schirmmuetze", "                "},
      {"die Schirmmutze", "die Schirmmütze", "die Schirmmutze", "           ^   "},
      {"gute nacht", "Gute Nacht!", "gute nacht", "     ^    "},
  };
  for (const Mark& m : marks) {
    const learning::MarkedAnswer shown = learning::MarkDifferences(Cp(m.typed), Cp(m.target));
    std::string under;
    for (const bool marked : shown.marked) under += marked ? '^' : ' ';
    EXPECT_EQ(pc::Cp437ToUtf8Text(shown.text), m.shown) << m.typed;
    EXPECT_EQ(under, m.marks) << m.typed;
  }
}

}  // namespace
