// What a teacher's real lists need: long entries shortened or skipped on
// request, decomposed accents, the umlaut mark of plurals, and summaries that
// name what was done. Each case is a small list of the kind that showed it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/vokabel/command_line.h"
#include "tools/vokabel/word_list.h"

namespace {

namespace fs = std::filesystem;

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Runs the vokabel command line in-process on small lists and checks exit status, messages and
// stored records. Each test gets its own temporary directory, where Import writes the list,
// deletes the data file of an earlier import and runs the command through Run. Records then reads
// the data file back through the tool's own export, so a test compares pairs as UTF-8 text, not
// raw bytes. A test that must add to existing records, or needs its options placed by hand, writes
// the list itself and calls Run.
class ListImport : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "list_import_test_XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs the writable buffer of a string. dir_ is
    // set only after it succeeds, and a failure here keeps the test body from running.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << pattern;
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Imports `list` (named `name`) into a new file with `options`.
  int Import(const std::string& list, std::vector<std::string> options = {},
             const std::string& name = "liste") {
    // Without this, a second Import in the same test could find the records of the first. It also
    // means that a data file found after a refused import was written by that import.
    fs::remove(data());
    // The temporary stream is closed at the end of this statement, so the whole list is on disk
    // before the command reads it. Binary mode keeps the bytes exactly as the test gives them.
    std::ofstream(dir_ / name, std::ios::binary) << list;
    // The arguments end up as "import", the options, the list, the data file. An option's value
    // must follow its option directly in the vector, as in {"--format", "tsv"}.
    options.insert(options.begin(), "import");
    options.push_back((dir_ / name).string());
    options.push_back(data().string());
    return Run(options);
  }
  // Each call replaces out_ and err_, so messages have to be checked before the next Import or
  // Run.
  int Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = vokabel::RunVokabel(args, out, err);
    out_ = out.str();
    err_ = err.str();
    return status;
  }
  // The file's records as UTF-8 pairs.
  Pairs Records() {
    // Local streams instead of Run: the tests call Records() first and look at the import's out_
    // afterwards, which must still be there.
    std::ostringstream out, err;
    // EXPECT, not ASSERT, because gtest's fatal assertions return without a value and do not
    // compile in a function that returns one.
    EXPECT_EQ(vokabel::RunVokabel({"export", data().string()}, out, err), vokabel::ExitSuccess) << err.str();
    Pairs pairs;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with('#')) continue;  // a comment of the export, no record
      const std::size_t tab = line.find('\t');
      // A line without a tab becomes a pair with the whole line on both sides, since npos + 1
      // wraps to 0. Such a line therefore shows up in the comparison instead of vanishing.
      pairs.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return pairs;
  }
  fs::path data() const { return dir_ / "vokabel.dat"; }

  fs::path dir_;
  std::string out_, err_;
};

const std::string LongLines =
    "house\tdas Haus\n"
    "to be in two minds about something\tetwas nicht recht wissen\n"
    "tree\tder Baum, die Bäume; der Stamm, die Stämme; das Blatt\n"
    "Supercalifragilisticexpialidocious\tein Wort aus einem Film\n";

TEST_F(ListImport, LongEntriesRefuseTheListAndTheRefusalNamesBothOptions) {
  EXPECT_EQ(Import(LongLines), vokabel::ExitBadInput);
  EXPECT_NE(err_.find("3 fehlerhafte Zeilen; "), std::string::npos) << err_;
  // The leading line feed requires this hint to start a line of its own, after the faulty lines
  // and their count.
  EXPECT_NE(
      err_.find("\nvokabel: zu lange Felder kürzt --kuerzen nach dem letzten ganzen Wort; --ueberspringen"),
      std::string::npos)
      << err_;
  // One bad line is enough: "house" would fit, yet nothing is written at all.
  EXPECT_FALSE(fs::exists(data()));
}

TEST_F(ListImport, KuerzenCutsAfterTheLastWholeWordAndCounts) {
  ASSERT_EQ(Import(LongLines, {"--kuerzen"}), vokabel::ExitSuccess) << err_;
  // In "to be in two minds about something" the 31st character falls inside "something", so the
  // cut goes back to "about". The translation of "tree" also loses the semicolon after "Stämme". A
  // single word too long for the field has no earlier end and is cut hard at 31. The parentheses
  // around Pairs keep its commas from splitting the macro's arguments.
  EXPECT_EQ(Records(), (Pairs{{"house", "das Haus"},
                              {"to be in two minds about", "etwas nicht recht wissen"},
                              {"tree", "der Baum, die Bäume; der Stamm, die Stämme"},
                              {"Supercalifragilisticexpialidoci", "ein Wort aus einem Film"}}));
  EXPECT_NE(out_.find("3 zu lange Felder nach dem letzten ganzen Wort gekürzt (--kuerzen).\n"),
            std::string::npos)
      << out_;
}

// The first case would come out too short if UTF-8 bytes were counted, as "ü" takes two. In the
// second, character 31 is the K of "Klammer)", so the text ends after "eine" and the bracket stays
// open. In the third, the 16th letter, p, is character 31 and a slash follows, so p counts as a
// whole word and nothing more is lost.
TEST_F(ListImport, ShortenedFieldsEndAtAWordAndNeverInsideACharacter) {
  // The width counts characters of the record, so an "ü" is one.
  const std::pair<std::string, std::string> Cases[] = {
      {"üüüüüüüüüüüüüüüüüüüüüüüüüüüüüüüüüü", "üüüüüüüüüüüüüüüüüüüüüüüüüüüüüüü"},
      {"ein Wort, noch eins (und eine Klammer)", "ein Wort, noch eins (und eine"},
      {"a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/r", "a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p"},
  };
  for (const auto& [field, shortened] : Cases) {
    SCOPED_TRACE(field);
    ASSERT_EQ(Import(field + "\tx\n", {"--kuerzen"}), vokabel::ExitSuccess) << err_;
    EXPECT_EQ(Records(), (Pairs{{shortened, "x"}}));
  }
}

TEST_F(ListImport, UeberspringenLeavesOutWhatDoesNotFitAndNamesTheFirstTen) {
  std::string list = LongLines + "café\tκαφές\n";
  for (int i = 0; i < 10; ++i) list += std::string(40, 'x') + std::to_string(i) + "\tlang\n";
  ASSERT_EQ(Import(list, {"--ueberspringen"}), vokabel::ExitSuccess) << err_;
  EXPECT_EQ(Records(), (Pairs{{"house", "das Haus"}}));
  EXPECT_NE(out_.find("14 Paare, die nicht passen oder nicht umgewandelt werden können, übergangen "
                      "(--ueberspringen); die ersten:\n"
                      "  Zeile 2: das Fremdwort ist 34 Zeichen lang, erlaubt sind 31\n"
                      "  Zeile 3: die Übersetzung ist 53 Zeichen lang, erlaubt sind 45\n"),
            std::string::npos)
      << out_;
  EXPECT_NE(out_.find("  Zeile 5: die Übersetzung enthält das Zeichen „κ“"), std::string::npos) << out_;
  EXPECT_NE(out_.find("  Zeile 11: "), std::string::npos) << out_;
  EXPECT_EQ(out_.find("  Zeile 12: "), std::string::npos) << "ten are named: " << out_;

  // Both: what can be cut is cut, the rest left out.
  ASSERT_EQ(Import(LongLines + "café\tκαφές\n", {"--kuerzen", "--ueberspringen"}), vokabel::ExitSuccess)
      << err_;
  // All four pairs of LongLines are kept, three of them shortened. Shortening cannot help the
  // Greek word, so that pair alone is skipped.
  EXPECT_EQ(Records().size(), 4u);
  EXPECT_NE(out_.find("1 Paar, die nicht passen"), std::string::npos) << out_;
}

TEST_F(ListImport, DecomposedAccentsAreComposedFirst) {
  // "n" + U+0303 and "e" + U+0301, as some systems write ñ and é.
  ASSERT_EQ(Import("el nin\xCC\x83o\tdas Kind\ncafe\xCC\x81\tder Kaffee\nA\xCC\x88pfel\tapples\n"),
            vokabel::ExitSuccess)
      << err_;
  EXPECT_EQ(Records(), (Pairs{{"el niño", "das Kind"}, {"café", "der Kaffee"}, {"Äpfel", "apples"}}));
  EXPECT_EQ(out_.find("ersetzt"), std::string::npos) << "composed, not replaced: " << out_;
}

TEST_F(ListImport, TheUmlautMarkOfPluralsBecomesAQuoteAndComesBack) {
  ASSERT_EQ(Import("tree\tder Baum, ¨-e\nmother\tdie Mutter, ¨-\n"), vokabel::ExitSuccess) << err_;
  EXPECT_EQ(Records(), (Pairs{{"tree", "der Baum, \"-e"}, {"mother", "die Mutter, \"-"}}));
  // The count is of occurrences over the whole list, one in each line here, while the line number
  // is that of the first.
  EXPECT_NE(out_.find("„¨“ durch „\"“ 2-mal (zuerst Zeile 1)"), std::string::npos) << out_;
  // Export and import again: the same records.
  std::ostringstream exported, err;
  ASSERT_EQ(vokabel::RunVokabel({"export", data().string()}, exported, err), vokabel::ExitSuccess);
  // Read before the next Import, which deletes the data file these records come from.
  const Pairs before = Records();
  ASSERT_EQ(Import(exported.str()), vokabel::ExitSuccess) << err_;
  EXPECT_EQ(Records(), before);
}

TEST_F(ListImport, TheSummaryNamesTheThreeMostFrequentReplacements) {
  ASSERT_EQ(Import("smørrebrød\tBelegtes Brot\nø\to\n„Haus“\thouse\nœuvre\tWerk\nx – y\tz\n"),
            vokabel::ExitSuccess)
      << err_;
  EXPECT_NE(out_.find("7 Zeichen, die es in Codepage 437 nicht gibt, durch die einfache Form ersetzt: "
                      "„ø“ durch „o“ 3-mal (zuerst Zeile 1), „„“ durch „\"“ 1-mal (zuerst Zeile 3), "
                      "„““ durch „\"“ 1-mal (zuerst Zeile 3) und weitere.\n"),
            std::string::npos)
      << out_;
}

TEST_F(ListImport, CardMarkupInATwoColumnTabListBecomesTextUnlessTsvIsAsked) {
  const std::string list =
      "daughter\tTochter[sound:daughter.mp3]\n<b>son</b>&nbsp;<br>\tder Sohn\nfather\tder Vater\n";
  ASSERT_EQ(Import(list), vokabel::ExitSuccess) << err_;
  EXPECT_EQ(Records(), (Pairs{{"daughter", "Tochter"}, {"son", "der Sohn"}, {"father", "der Vater"}}));
  EXPECT_NE(out_.find("Die Liste enthält Auszeichnungen eines Karteikarten-Programms ([sound:…], HTML); sie "
                      "wurden wie beim Format anki zu Text, --format tsv übernimmt sie wörtlich.\n"),
            std::string::npos)
      << out_;
  // The same list with the format given: markup stays in the records letter for letter, and the
  // notice must go, since nothing was converted.
  ASSERT_EQ(Import(list, {"--format", "tsv"}), vokabel::ExitSuccess) << err_;
  EXPECT_EQ(Records(), (Pairs{{"daughter", "Tochter[sound:daughter.mp3]"},
                              {"<b>son</b>&nbsp;<br>", "der Sohn"},
                              {"father", "der Vater"}}));
  EXPECT_EQ(out_.find("Auszeichnungen"), std::string::npos) << out_;

  // Such text in a record comes back from the tool's own export as it is.
  std::ostringstream exported, err;
  ASSERT_EQ(vokabel::RunVokabel({"export", data().string()}, exported, err), vokabel::ExitSuccess);
  const Pairs before = Records();
  // No --format here, although the exported text holds the same markup that was turned into text
  // above. An export must come back unchanged without any option.
  ASSERT_EQ(Import(exported.str()), vokabel::ExitSuccess) << err_;
  EXPECT_EQ(Records(), before);
  EXPECT_EQ(out_.find("Auszeichnungen"), std::string::npos) << out_;
}

TEST_F(ListImport, AHeaderLineOrAGermanFirstListIsNamedWithTheOptionThatChangesIt) {
  const std::string header = "Englisch;Deutsch\nthe house;das Haus\nthe tree;der Baum\n";
  ASSERT_EQ(Import(header), vokabel::ExitSuccess) << err_;
  // The notice is only a hint: without --header the suspicious line is still stored as the first
  // record.
  EXPECT_EQ(Records().front(), (std::pair<std::string, std::string>{"Englisch", "Deutsch"}))
      << "read as asked";
  EXPECT_NE(
      out_.find("Die Zeile 1 („Englisch“, „Deutsch“) sieht aus wie eine Kopfzeile und wurde als Vokabel "
                "gelesen; --header liest sie als Kopfzeile.\n"),
      std::string::npos)
      << out_;
  // The line is now consumed as a header, so one record is left and the hint is not repeated.
  ASSERT_EQ(Import("begriff\tuebersetzung\nhouse\tHaus\n", {"--header"}), vokabel::ExitSuccess) << err_;
  EXPECT_EQ(Records(), (Pairs{{"house", "Haus"}}));
  EXPECT_EQ(out_.find("Kopfzeile"), std::string::npos) << out_;

  // Four of the five foreign words show a German sign, three by article and "grün" by its umlaut.
  // "rot" has neither, hence the 4 in the message.
  const std::string germanFirst = "der Hund;dog\ndie Katze;cat\ndas Haus;house\ngrün;green\nrot;red\n";
  ASSERT_EQ(Import(germanFirst), vokabel::ExitSuccess) << err_;
  EXPECT_EQ(Records().front(), (std::pair<std::string, std::string>{"der Hund", "dog"}));
  EXPECT_NE(out_.find("Das Fremdwort sieht in 4 Zeilen deutsch aus (der/die/das, Umlaute), die Übersetzung "
                      "nicht; ist die Liste andersherum, tauscht --columns 2,1 die Spalten.\n"),
            std::string::npos)
      << out_;
  // The swap is tried under both file extensions, with the separator changed to match. Import's
  // default name has no extension.
  for (const char* name : {"liste.csv", "liste.tsv"}) {
    std::string list = germanFirst;
    if (std::string(name).ends_with(".tsv")) std::replace(list.begin(), list.end(), ';', '\t');
    ASSERT_EQ(Import(list, {"--columns", "2,1"}, name), vokabel::ExitSuccess) << err_;
    EXPECT_EQ(Records().front(), (std::pair<std::string, std::string>{"dog", "der Hund"})) << name;
    EXPECT_EQ(out_.find("deutsch aus"), std::string::npos) << out_;
  }
  // German on the translation side is the expected order, so articles and umlauts there must not
  // raise the notice.
  ASSERT_EQ(Import("the dog;der Hund\nthe cat;die Katze\ngreen;grün\n"), vokabel::ExitSuccess) << err_;
  EXPECT_EQ(out_.find("deutsch aus"), std::string::npos) << out_;
}

// Version 1 as the older flashcard programs wrote it: entries right under
// the root, lessons by number, a nested conjugation inside a text.
const std::string Kvtml1 =
    "<?xml version=\"1.0\"?>\n"
    "<!DOCTYPE kvtml SYSTEM \"kvoctrain.dtd\">\n"
    "<kvtml encoding=\"UTF-8\" generator=\"kvoctrain v0.8.0\" cols=\"3\">\n"
    " <lesson width=\"123\">\n  <desc no=\"1\">Tiere</desc>\n  <desc no=\"2\">Haus</desc>\n </lesson>\n"
    " <e m=\"2\"><o width=\"200\" l=\"en\">house</o><t l=\"de\">das Haus</t><t l=\"fr\">la maison</t></e>\n"
    " <e m=\"1\"><o>dog</o><t>der Hund</t><t>le chien</t></e>\n"
    " <e m=\"2\"><o>roof</o><t>das Dach</t><t>le toit</t></e>\n"
    " <e><o>to go</o><t>\n  <conjugation><t n=\"PrSi\"><s1>gehe</s1></t></conjugation>\n  gehen</t></e>\n"
    "</kvtml>\n";

TEST_F(ListImport, Kvtml1IsReadWithItsLanguagesAndLessons) {
  ASSERT_EQ(Import(Kvtml1), vokabel::ExitSuccess) << err_;
  // Records follow the lesson numbers, not the file: "dog" of lesson 1 comes before the two of
  // lesson 2, and "to go", which has no lesson, comes last. Only the first entry names its
  // languages; the others go by column. The nested "gehe" must not leak into "gehen".
  EXPECT_EQ(Records(),
            (Pairs{{"dog", "der Hund"}, {"house", "das Haus"}, {"roof", "das Dach"}, {"to go", "gehen"}}));
  EXPECT_NE(out_.find("\nLektion Tiere: Vokabel 1 (Block 1)\nLektion Haus: Vokabeln 2–3 (Block 1)\n"),
            std::string::npos)
      << out_;
  ASSERT_EQ(Import(Kvtml1, {"--foreign", "fr"}), vokabel::ExitSuccess) << err_;
  // "to go" has no French column, so it yields no record instead of one with an empty side.
  EXPECT_EQ(Records(), (Pairs{{"le chien", "der Hund"}, {"la maison", "das Haus"}, {"le toit", "das Dach"}}));
}

TEST_F(ListImport, ALessonThatIsCalledLektionIsNotCalledSoTwice) {
  std::ofstream(dir_ / "liste.csv") << "house;das Haus;Lektion eins\ndog;der Hund;lektion 2\n";
  ASSERT_EQ(Run({"import", "--lektion-spalte", "3", (dir_ / "liste.csv").string(), data().string()}),
            vokabel::ExitSuccess)
      << err_;
  // "Lektion" is not put in front of a name that already begins with it, in either case, and the
  // name keeps its own spelling.
  EXPECT_NE(out_.find("\nLektion eins: Vokabel 1 (Block 1)\nlektion 2: Vokabel 2 (Block 1)\n"),
            std::string::npos)
      << out_;
}

TEST_F(ListImport, LektionImportsOneLessonAndNamesTheOthersWhenItIsNotThere) {
  ASSERT_EQ(Import(Kvtml1, {"--lektion", "Haus"}), vokabel::ExitSuccess) << err_;
  EXPECT_EQ(Records(), (Pairs{{"house", "das Haus"}, {"roof", "das Dach"}}));
  // An unknown lesson is bad input, not an empty import, and the message lists the names that
  // would work.
  EXPECT_EQ(Import(Kvtml1, {"--lektion", "Garten"}), vokabel::ExitBadInput);
  EXPECT_NE(err_.find("keine Lektion der Liste heißt „Garten“; sie hat „Tiere“, „Haus“"), std::string::npos)
      << err_;
}

TEST_F(ListImport, ALessonColumnKeepsEachLessonTogetherAfterTheRecordsThereAre) {
  const std::string list = "house;das Haus;1A\ndog;der Hund;1B\nroof;das Dach;1A\ncat;die Katze;1B\n";
  std::ofstream(dir_ / "start.tsv") << "one\teins\n";
  // Run instead of Import, because Import would delete the record that the second list has to
  // follow.
  ASSERT_EQ(Run({"import", (dir_ / "start.tsv").string(), data().string()}), vokabel::ExitSuccess);
  std::ofstream(dir_ / "liste.csv") << list;
  ASSERT_EQ(Run({"import", "--lektion-spalte", "3", (dir_ / "liste.csv").string(), data().string()}),
            vokabel::ExitSuccess)
      << err_;
  // The list alternates between 1A and 1B, but each lesson is stored in one piece, keeping its own
  // order. The numbers in the summary count the record already there, so 1A starts at 2.
  EXPECT_EQ(Records(), (Pairs{{"one", "eins"},
                              {"house", "das Haus"},
                              {"roof", "das Dach"},
                              {"dog", "der Hund"},
                              {"cat", "die Katze"}}));
  EXPECT_NE(out_.find("Lektion 1A: Vokabeln 2–3 (Block 1)\nLektion 1B: Vokabeln 4–5 (Block 1)\n"),
            std::string::npos)
      << out_;
}

TEST_F(ListImport, KvtmlExportWritesEachBlockAsALessonAndComesBackAsIt) {
  std::string list;
  // 50 words are one full block of 43 and a second of 7. The foreign words differ while the
  // translation is the same throughout.
  for (int i = 1; i <= 50; ++i) list += "word " + std::to_string(i) + "\tWort\n";
  ASSERT_EQ(Import(list), vokabel::ExitSuccess) << err_;
  std::ostringstream exported, err;
  ASSERT_EQ(vokabel::RunVokabel({"export", "--format", "kvtml", data().string()}, exported, err),
            vokabel::ExitSuccess);
  const std::string kvtml = exported.str();
  EXPECT_NE(kvtml.find(" <lessons>\n  <lesson>\n   <name>Block 1</name>\n   <entryid>0</entryid>\n"),
            std::string::npos);
  // Entry ids count from 0 and record numbers from 1: ids 0 to 42 are records 1 to 43, so block 2
  // opens with id 43, which is record 44.
  EXPECT_NE(kvtml.find("<entryid>42</entryid>\n  </lesson>\n  <lesson>\n   <name>Block 2</name>\n   "
                       "<entryid>43</entryid>\n"),
            std::string::npos)
      << kvtml;
  const Pairs before = Records();
  ASSERT_EQ(Import(kvtml), vokabel::ExitSuccess) << err_;
  EXPECT_EQ(Records(), before);
  // The lessons keep the names the export gave them and fall on the same block borders as before.
  EXPECT_NE(
      out_.find("Lektion Block 1: Vokabeln 1–43 (Block 1)\nLektion Block 2: Vokabeln 44–50 (Block 2)\n"),
      std::string::npos)
      << out_;
}

}  // namespace
