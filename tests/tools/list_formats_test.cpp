// The list formats the import reads: small files made after each format's
// public description, each showing one thing, with the records they must give;
// and the lists that are refused as a whole, with the one message each gets.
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
#include "vocab/vocabulary.h"

namespace {

namespace fs = std::filesystem;

// Rooted at LEXIKANT_SOURCE_DIR rather than at the directory the tests are started from.
const fs::path Fixtures = fs::path(LEXIKANT_SOURCE_DIR) / "tests/tools/list_fixtures";

// Binary mode keeps CR LF and the BOM as they are in the file. A file that cannot be opened gives
// an empty string, not an error, so a wrong path shows up only in the checks that use the text.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The records a file holds, as UTF-8 pairs without their padding.
std::vector<std::pair<std::string, std::string>> Exported(const fs::path& data) {
  std::ostringstream out, err;
  EXPECT_EQ(vokabel::RunVokabel({"export", data.string()}, out, err), vokabel::ExitSuccess) << err.str();
  std::vector<std::pair<std::string, std::string>> pairs;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with('#')) continue;  // a comment of the export, no record
    const std::size_t tab = line.find('\t');
    pairs.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  return pairs;
}

// Gives each test a directory, one data file path in it and the two streams the tool writes to.
// Import() runs the tool in-process and returns its exit code; the tests then look at out_, err_
// and data().
class ListFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // A directory of its own for every test, whoever runs it: a name made
    // from the process number could meet one another user left behind.
    std::string pattern = (fs::temp_directory_path() / "list_formats_test_XXXXXX").string();
    // mkdtemp replaces the X's inside the buffer it is given, so the pattern must be a writable
    // string and holds the real name only after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << pattern;
    // Set only once the directory exists, so TearDown removes nothing that this test did not make.
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Puts the options between the command and the two paths: {"--format", "tsv"} becomes import
  // --format tsv, the list, vokabel.dat. The streams are emptied first, so after several imports
  // in one test they hold the output of the last one alone.
  int Import(const fs::path& list, std::vector<std::string> options) {
    out_.str("");
    err_.str("");
    std::vector<std::string> args{"import"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(list.string());
    args.push_back(data().string());
    return vokabel::RunVokabel(args, out_, err_);
  }
  fs::path Write(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // an import opens it.
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return dir_ / name;
  }
  // Only the path; the file exists once an import or a test has written it, and the refusal tests
  // rely on it being absent until then.
  fs::path data() const { return dir_ / "vokabel.dat"; }

  fs::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

struct Fixture {
  const char* file;
  std::vector<std::string> options;
  std::vector<std::pair<std::string, std::string>> records;
  const char* says = "";  // in the summary besides the count
};

const Fixture Fixtures_[] = {
    // Header line, BOM, CR LF, quotes doubled, ";" inside a field, a line
    // break inside a field, an empty last row as spreadsheets leave it.
    {"tabellenblatt_semikolon.csv",
     {"--header"},
     {{"the house", "das Haus"},
      {"to say \"hello\"", "\"Hallo\" sagen"},
      {"apple; pear", "Äpfel; Birnen"},
      {"the street", "die Straße (Pl. Straßen)"}}},
    // Note type, deck and tags columns around the pair; HTML made plain.
    {"anki_notizen.txt",
     {},
     {{"the house", "das Haus / die Häuser"},
      {"to greet", "grüßen & grüßen"},
      {"a \"quoted\" word", "ein Wort / in Anführung"},
      {"the tree", "der Baum <m>"}}},
    // The same read with other columns named.
    {"anki_notizen.txt",
     {"--format", "anki", "--columns", "4,2"},
     {{"das Haus / die Häuser", "Englisch"},
      {"grüßen & grüßen", "Englisch"},
      {"ein Wort / in Anführung", "Englisch"},
      {"der Baum <m>", "Englisch"}}},
    // Three languages by locale: German is "de", the foreign side the first other.
    {"drei_sprachen.kvtml",
     {},
     {{"the house", "das Haus"}, {"the dog", "der Hund"}},
     "2 Einträge, denen ein Text fehlt, übergangen"},
    {"drei_sprachen.kvtml",
     {"--foreign", "FR"},
     {{"la maison", "das Haus"}, {"le chat", "die Katze"}, {"le chien", "der Hund"}},
     "1 Eintrag, dem ein Text fehlt, übergangen"},
    {"drei_sprachen.kvtml",
     {"--foreign", "fr", "--german", "en"},
     {{"la maison", "the house"}, {"l'arbre", "the tree"}, {"le chien", "the dog"}}},
    // Identifiers named in English, German first; only each translation's
    // own text counts, CDATA and entities as the XML library reads them.
    {"english_german.kvtml",
     {},
     {{"to greet", "grüßen"}, {"salt & pepper", "Salz & Pfeffer"}, {"white coffee", "der Milchkaffee"}}},
    {"english_german.kvtml",
     {"--german", "deutsch", "--foreign", "english"},
     {{"to greet", "grüßen"}, {"salt & pepper", "Salz & Pfeffer"}, {"white coffee", "der Milchkaffee"}}},
};

TEST_F(ListFiles, EachFixtureGivesItsRecords) {
  for (const Fixture& fixture : Fixtures_) {
    std::string options;
    for (const std::string& option : fixture.options) options += " " + option;
    SCOPED_TRACE(std::string(fixture.file) + options);
    // The cases share one directory, so the previous case's data file goes first; otherwise a
    // failing import could leave old records to be compared.
    fs::remove(data());
    ASSERT_EQ(Import(Fixtures / fixture.file, fixture.options), vokabel::ExitSuccess) << err_.str();
    EXPECT_EQ(Exported(data()), fixture.records);
    EXPECT_NE(out_.str().find(fixture.says), std::string::npos) << out_.str();
  }
}

// Builds one data record by hand: two fields filled with blanks to their fixed widths, with no
// separator or line end. The widths count bytes, so the text must already be in code page 437, and
// a longer field would be cut off.
std::string Record(std::string foreign, std::string translation) {
  foreign.resize(vocab::ForeignWordWidth, ' ');
  translation.resize(vocab::TranslationWidth, ' ');
  return foreign + translation;
}

TEST_F(ListFiles, ExportWritesWhatTheOtherProgramsExpect) {
  std::ofstream(data(), std::ios::binary)
      << Record("the house", "das Haus") + Record("#1; \"one\"", "Nummer \x84");
  const auto exported = [&](std::vector<std::string> args) {
    std::ostringstream out, err;
    args.insert(args.begin(), "export");
    args.push_back(data().string());
    EXPECT_EQ(vokabel::RunVokabel(args, out, err), vokabel::ExitSuccess) << err.str();
    return out.str();
  };
  EXPECT_EQ(exported({"--format", "csv"}),
            "\xEF\xBB\xBFthe house;das Haus\r\n\"#1; \"\"one\"\"\";Nummer ä\r\n");
  EXPECT_EQ(exported({"--format", "csv", "--separator", ","}),
            "\xEF\xBB\xBFthe house,das Haus\r\n\"#1; \"\"one\"\"\",Nummer ä\r\n");
  // No "#columns:" line, whose names a card program in another language
  // would match to no field: the columns go to the fields by position.
  EXPECT_EQ(exported({"--format", "anki"}),
            "#separator:tab\n#html:false\n"
            "the house\tdas Haus\n\"#1; \"\"one\"\"\"\tNummer ä\n");
  const std::string kvtml = exported({"--format", "kvtml", "--foreign", "fr"});
  EXPECT_TRUE(kvtml.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")) << kvtml;
  for (const char* part :
       {"<kvtml version=\"2.0\">", "<identifier id=\"0\">\n   <name>fr</name>\n   <locale>fr</locale>",
        "<identifier id=\"1\">\n   <name>Deutsch</name>\n   <locale>de</locale>",
        "<text>#1; &quot;one&quot;</text>", "<text>Nummer ä</text>"}) {
    EXPECT_NE(kvtml.find(part), std::string::npos) << part << " in\n" << kvtml;
  }
  EXPECT_NE(exported({"--format", "kvtml"}).find("<locale>en</locale>"), std::string::npos);
}

// One list that must be turned down, the options it is read with, and a part of the message it
// must cause. The name becomes part of the test's name, so it has to be unique and made of letters
// and digits.
struct Refusal {
  const char* name;
  std::string list;
  std::vector<std::string> options;
  const char* says;
};

// Versions 1 and 2 are read; a later one would be guessed at.
const std::string Kvtml3 =
    "<?xml version=\"1.0\"?>\n<kvtml version=\"3.0\">\n <e><o>house</o><t>Haus</t></e>\n</kvtml>\n";
// Well-formed version 2 with English and French only, so that a search for German fails by
// default, and a search for the language given with --german fails as well.
const std::string Kvtml2 =
    "<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\"><identifiers>"
    "<identifier id=\"0\"><locale>en</locale></identifier>"
    "<identifier id=\"1\"><locale>fr</locale></identifier></identifiers>"
    "<entries><entry id=\"0\"><translation id=\"0\"><text>house</text></translation>"
    "<translation id=\"1\"><text>maison</text></translation></entry></entries></kvtml>\n";

class RefusedAsAWhole : public ListFiles, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedAsAWhole, WithOneMessageAndNoFile) {
  const Refusal& refusal = GetParam();
  EXPECT_EQ(Import(Write("liste.txt", refusal.list), refusal.options), vokabel::ExitBadInput);
  const std::string said = err_.str();
  EXPECT_NE(said.find(refusal.says), std::string::npos) << said;
  // One line feed means one line of message: a refusal of the whole list must not be followed by
  // complaints about its single rows.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("wurde nicht angelegt"), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(data()));
}

INSTANTIATE_TEST_SUITE_P(
    LooksLikeAnotherFormatOrNone, RefusedAsAWhole,
    ::testing::Values(
        Refusal{"KvtmlReadAsTsv",
                Slurp(Fixtures / "drei_sprachen.kvtml"),
                {"--format", "tsv"},
                "sieht aus wie ein XML-Dokument (KVTML) und nicht wie --format tsv; lesen Sie sie mit "
                "--format kvtml"},
        Refusal{"AnkiReadAsCsv",
                Slurp(Fixtures / "anki_notizen.txt"),
                {"--format", "csv"},
                "sieht aus wie ein Anki-Export (Kopfzeile „#separator:tab“) und nicht wie --format csv; "
                "lesen Sie sie mit --format anki"},
        Refusal{"CsvReadAsTsv",
                Slurp(Fixtures / "tabellenblatt_semikolon.csv"),
                {"--format", "tsv"},
                "sieht aus wie eine CSV-Datei mit „;“ als Trennzeichen und nicht wie --format tsv; "
                "lesen Sie sie mit --format csv"},
        Refusal{"AnkiWithoutHeadersReadAsTsv",
                "Basic\thouse\tHaus\nBasic\ttree\tBaum\n",
                {"--format", "tsv"},
                "lesen Sie sie mit --format anki"},
        Refusal{"TsvReadAsKvtml",
                "house\tHaus\n",
                {"--format", "kvtml"},
                "sieht aus wie eine Tabulator-Liste (Fremdwort, Tabulator, Übersetzung) und nicht wie "
                "--format kvtml; "
                "lesen Sie sie mit --format tsv"},
        Refusal{"NoSeparatorAnywhere", "house\ntree\n", {}, "vokabel erkennt das Format nicht"},
        Refusal{"NoSeparatorAsTsv", "house\ntree\n", {"--format", "tsv"}, "vokabel erkennt das Format nicht"},
        Refusal{"CsvWithoutSeparator", "house\ntree\n", {"--format", "csv"}, "weder \";\" noch \",\""},
        Refusal{"KvtmlVersion3", Kvtml3, {}, "KVTML in Version 3.0; gelesen werden die Versionen 1 und 2"},
        Refusal{"XmlThatIsNoKvtml",
                "<?xml version=\"1.0\"?>\n<html><body/></html>\n",
                {},
                "kein KVTML (es beginnt mit <html>)"},
        Refusal{"BrokenXml",
                "<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\">\n<entries>\n</kvtml>\n",
                {},
                "das XML ist in Zeile 4 fehlerhaft"},
        Refusal{"NoGermanIdentifier", Kvtml2, {}, "keine Sprache der Datei ist Deutsch"},
        Refusal{"UnknownGermanLanguage",
                Kvtml2,
                {"--german", "es"},
                "keine Sprache der Datei passt zu --german es"},
        Refusal{"UnknownAnkiSeparator", "#separator:Doppelpunkte\na::b\n", {}, "unbekanntes Trennzeichen"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListFiles, RowsThatCannotGiveAPairAreNamedByLine) {
  EXPECT_EQ(Import(Write("liste.csv", "a;b\nnur eins\n\"offen;x\n"), {}), vokabel::ExitBadInput);
  EXPECT_NE(err_.str().find("Zeile 2: die Zeile hat 1 Feld, gebraucht wird Feld 2"), std::string::npos)
      << err_.str();
  EXPECT_NE(
      err_.str().find("Zeile 3: das Anführungszeichen am Anfang eines Feldes wird nirgends geschlossen"),
      std::string::npos)
      << err_.str();
  EXPECT_FALSE(fs::exists(data()));
}

TEST_F(ListFiles, TheNameDecidesWhereTheContentCannot) {
  // A single column with neither tab nor comma reads as CSV only when named so,
  // and then the CSV reader says what is missing.
  EXPECT_EQ(Import(Write("woerter.csv", "house\n"), {}), vokabel::ExitBadInput);
  EXPECT_NE(err_.str().find("--separator"), std::string::npos) << err_.str();
  // Naming the separator gets the same list past the first complaint; now the row is split, and
  // having one field is what is wrong with it.
  EXPECT_EQ(Import(Write("woerter.csv", "house\n"), {"--separator", "tab"}), vokabel::ExitBadInput);
  EXPECT_NE(err_.str().find("die Zeile hat 1 Feld"), std::string::npos) << err_.str();
  // With a tab it is the tool's own list whatever the name says.
  EXPECT_EQ(Import(Write("woerter.csv", "house\tHaus\n"), {}), vokabel::ExitSuccess) << err_.str();
}

TEST_F(ListFiles, BadOptionsAreUsageErrors) {
  const fs::path list = Write("liste.txt", "a\tb\n");
  // The list itself is valid, so a refusal can only come from the options: an unknown format, one
  // column instead of two, the same column twice, a separator of two characters, an option without
  // its value, and an unknown option. Import() appends the paths after the options, so the bare
  // --format is followed by the list's path.
  for (const std::vector<std::string>& options : {std::vector<std::string>{"--format", "xls"},
                                                  {"--columns", "2"},
                                                  {"--columns", "1,1"},
                                                  {"--separator", "ab"},
                                                  {"--format"},
                                                  {"--bogus"}}) {
    SCOPED_TRACE(options.front());
    EXPECT_EQ(Import(list, options), vokabel::ExitUsage);
    EXPECT_NE(err_.str().find("vokabel --help"), std::string::npos) << err_.str();
  }
  EXPECT_FALSE(fs::exists(data()));
  // After "--" a name that looks like an option is a file name (here one
  // that does not exist).
  std::ostringstream out, err;
  // Called directly, since Import() would put its own list path among the arguments. --header must
  // be taken as the list's name here, which makes the result bad input and not a usage error.
  EXPECT_EQ(vokabel::RunVokabel({"import", "--", "--header", data().string()}, out, err),
            vokabel::ExitBadInput);
  EXPECT_NE(err.str().find("vokabel: --header: die Liste gibt es nicht"), std::string::npos) << err.str();
}

}  // namespace
