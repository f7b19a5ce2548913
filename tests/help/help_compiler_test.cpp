/*
 * Compiles help sources and reads the result back through HelpFile, so pages, links and header
 * fields are judged by what the reader makes of them. The bytes from CompileHelp or
 * AppendToProgram go through Open; FindTopic or FollowingPage then gives the position that
 * ReadPage needs. Faulty sources must end in a SourceError with file and line, checked through the
 * library and through the built helpc tool. The last two tests compile the shipped texts and walk
 * them page by page at the widths of the help window.
 */
#include "help_compiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "help_image.h"
#include "pc/cp437.h"
#include "tui/help_file.h"
#include "tui/help_format.h"
#include "tui/help_layout.h"

namespace {

using tui::HelpFile;

// Throws on a refused image, which ends the running test before it can use a file that is not
// there.
HelpFile Open(std::string bytes) {
  auto file = HelpFile::Open(std::make_unique<tui::MemoryHelpSource>(std::move(bytes)));
  if (!file) throw std::runtime_error("compiler output is no help file");
  return std::move(*file);
}

// Binary mode keeps the bytes unchanged, which compiled help needs as much as the texts do. A file
// that cannot be opened gives an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The oddities are deliberate: doubled braces and a doubled @ stand for one, a link may differ in
// case from its topic, and blank lines before the next @topic do not reach the page. F2 is a
// second name for Lernen, so four pages carry five names.
const char* const Source = R"(@rem Probe
@topic Inhalt
@contents
Willkommen. Siehe {Lernen} und {hilfe über hilfe}.
,   F1	Inhalt
Klammern: {{ und }}

@topic Lernen
@alias F2
@title Lernen mit Lexikant
Weiter und Zurück.
@@ am Anfang


@topic Hilfe über Hilfe
Eine Zeile.
@topic A-Z
@index
Alles:
)";

TEST(HelpCompiler, RoundTripGivesThePagesOfTheSource) {
  const std::string bytes = helpc::CompileHelp(Source, "probe.txt");
  HelpFile file = Open(bytes);
  const auto& h = file.header();

  // Topic names upper case and sorted, every one found.
  std::vector<std::string> names;
  for (int i = 0; i < h.topicCount; ++i) {
    // Names lie side by side in slots of nameWidth bytes, filled up with blanks. Trimming from the
    // right keeps the blanks inside a name.
    std::string entry = bytes.substr(h.nameTableAt + i * h.nameWidth, h.nameWidth);
    names.push_back(entry.substr(0, entry.find_last_not_of(' ') + 1));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A-Z", "F2", "HILFE ÜBER HILFE"_cp, "INHALT", "LERNEN"}));

  auto contents = file.ReadPage(*file.FindTopic("inhalt"), 100);
  ASSERT_TRUE(contents);
  EXPECT_EQ(h.contentsPageAt, contents->at);
  EXPECT_EQ(h.contentsPageAt, file.FirstPageAt());
  EXPECT_EQ(contents->title, "Inhalt");
  // Link writes a zero byte, a length byte and the text, so {Lernen} becomes 0, 6, Lernen. The
  // text keeps the spelling of the link, not that of the topic.
  EXPECT_EQ(contents->lines,
            (std::vector<std::string>{"Willkommen. Siehe " + helptest::Link("Lernen") + " und " +
                                          helptest::Link("hilfe über hilfe"_cp) + ".",
                                      ",   F1\tInhalt", "Klammern: { und }"}));

  const auto lernen = file.FindTopic("Lernen");
  EXPECT_EQ(file.FindTopic("f2"), lernen);
  auto page = file.ReadPage(*lernen, 100);
  EXPECT_EQ(page->title, "Lernen mit Lexikant");
  EXPECT_EQ(page->lines, (std::vector<std::string>{"Weiter und Zurück."_cp, "@ am Anfang"}));

  // Pages follow one another in source order, the last one up to the table.
  EXPECT_EQ(file.FollowingPage(*contents), lernen);
  auto hilfe = file.ReadPage(*file.FollowingPage(*page), 100);
  EXPECT_EQ(hilfe->title, "Hilfe über Hilfe"_cp);
  auto index = file.ReadPage(*file.FollowingPage(*hilfe), 100);
  EXPECT_EQ(index->at, h.indexPageAt);
  EXPECT_FALSE(file.FollowingPage(*index));

  // The A-Z page lists every other page by its first name, under its initial.
  const auto layout = tui::LayoutHelpPage(index->lines, 76, 100);
  std::vector<std::string> linked;
  for (const auto& link : layout.links) linked.push_back(link.topic);
  // F2 is absent because an alias gets no entry. The names keep the spelling of the source
  // although the name table holds capitals.
  EXPECT_EQ(linked, (std::vector<std::string>{"Hilfe über Hilfe"_cp, "Inhalt", "Lernen"}));
  EXPECT_EQ(layout.lines[0], "Alles:");
  EXPECT_NE(std::find(layout.lines.begin(), layout.lines.end(), "L"), layout.lines.end());
  EXPECT_NE(std::find(layout.lines.begin(), layout.lines.end(), "   Lernen  Lernen mit Lexikant"),
            layout.lines.end());

  // Computed bounds and zeros where nothing is read.
  std::size_t longest = 0;
  int mostLines = 0;
  // Titles count towards the longest line, and a link counts with its two leading bytes: the first
  // line of Inhalt has 18 + 8 + 5 + 18 + 1 = 50.
  for (auto at : {contents->at, page->at, hilfe->at, index->at}) {
    auto p = file.ReadPage(at, 100);
    longest = std::max(longest, p->title.size());
    for (const auto& line : p->lines) longest = std::max(longest, line.size());
    mostLines = std::max(mostLines, static_cast<int>(p->lines.size()));
  }
  EXPECT_EQ(h.maxLineBytes, static_cast<int>(longest));
  EXPECT_EQ(h.maxPageLines, mostLines);
  EXPECT_EQ(h.titleMode, 0);
  for (int at : {4, 29, 30, 31, 32, 33, 34, 37, 38, 39, 40, 43, 44, 45, 46, 47, 48, 49}) {
    EXPECT_EQ(bytes[at], '\0') << "header byte " << at;
  }
}

// Sorted as text the numbers would come as 000, 25, 7. The index has to compare them as 0, 7 and
// 25 and put words after them.
TEST(HelpCompiler, IndexListsMessageNumbersByTheirValue) {
  HelpFile file =
      Open(helpc::CompileHelp("@topic 25\nx\n@topic 000\nx\n@topic 7\nx\n@topic Alle\nx\n"
                              "@topic A-Z\n@index\n",
                              "zahlen.txt"));
  const auto index = file.ReadPage(file.header().indexPageAt, 100);
  std::vector<std::string> linked;
  for (const auto& link : tui::LayoutHelpPage(index->lines, 76, 100).links) linked.push_back(link.topic);
  EXPECT_EQ(linked, (std::vector<std::string>{"000", "7", "25", "Alle"}));
}

TEST(HelpCompiler, HelpAppendedToAProgramIsFoundBehindIt) {
  const std::string program = "MZ" + std::string(500, '\x90');
  HelpFile file = Open(helpc::AppendToProgram(program, Source, "probe.txt"));
  // The header follows directly on the program: 2 bytes of MZ and 500 of filler.
  EXPECT_EQ(file.header().at, 502);
  auto page = file.ReadPage(*file.FindTopic("Hilfe über Hilfe"_cp), 100);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->lines, std::vector<std::string>{"Eine Zeile."});
  // PageOf falls back to the index page for an unknown name.
  EXPECT_EQ(file.PageOf("gibt es nicht"), file.header().indexPageAt);
}

TEST(HelpCompiler, SourceErrorsNameFileAndLine) {
  struct Case {
    std::string source;
    int line;
    const char* says;
  };
  const std::string longPage = "@topic Lang\n" + [] {
    std::string lines;
    for (int i = 0; i <= helpc::PageLineLimit; ++i) lines += "Zeile\n";
    return lines;
  }();
  const std::vector<Case> cases = {
      {"@topic A\nsiehe {B}\n", 2, "nicht gibt"},
      {"@topic A\n\nPreis: 5 €\n", 3, "Codepage 437"},
      {"@topic A\nkaputt \xC3\n", 2, "UTF-8"},
      {"@topic A\nx\x01y\n", 2, "Steuerzeichen"},
      {longPage, 1, "zu lang"},
      {"@topic A\n@topic a \n", 2, "gibt es schon (Zeile 1)"},
      {"Hallo\n@topic A\n", 1, "vor der ersten"},
      {"@alias B\n", 1, "vor der ersten"},
      {"@topic A\n@bild x\n", 2, "Unbekannte Anweisung"},
      {"@topic A\noffen {B\n@topic B\n", 2, "schließende"},
      {"@topic A\nnur } hier\n", 2, "einzelne"},
      {"@topic A\nleer {  }\n", 2, "leerer Verweis"},
      {"@topic\n", 1, "Namen"},
      {"@topic A\n@alias " + std::string(256, 'N') + "\n@topic Z\n@index\n", 2, "höchstens 255"},
      {"@topic A\n@contents\n@topic B\n@contents\n", 4, "gibt es schon"},
      {"@rem nichts\n", 1, "kein einziges Thema"},
  };
  for (const auto& c : cases) {
    try {
      helpc::CompileHelp(c.source, "quelle.txt");
      ADD_FAILURE() << "accepted: " << c.source;
    } catch (const helpc::SourceError& e) {
      EXPECT_EQ(e.file(), "quelle.txt") << c.source;
      EXPECT_EQ(e.line(), c.line) << c.source << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      // rfind from position 0 can match at the very beginning and nowhere else, so the message
      // must start with file and line.
      EXPECT_EQ(std::string(e.what()).rfind("quelle.txt:" + std::to_string(c.line) + ": ", 0), 0u)
          << e.what();
    }
  }
}

TEST(HelpCompiler, ToolRefusesABadSourceWithoutLeavingAFile) {
  // A directory of this run's own: a fixed name in /tmp may be another user's.
  std::string pattern = testing::TempDir() + "helpc_test_XXXXXX";
  // mkdtemp replaces the six X in place, so dir may be built from pattern only after this call.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::string dir = pattern + "/";
  const std::string source = dir + "kaputt.txt";
  const std::string target = dir + "KAPUTT.HLP";
  std::remove(target.c_str());
  std::ofstream(source) << "@topic A\n\nsiehe {Fehlt}\n";
  const std::string tool = std::string(LEXIKANT_BINARY_DIR) + "/tools/helpc/helpc";
  const std::string log = dir + "helpc.log";
  const int status = std::system((tool + " " + source + " " + target + " 2>" + log).c_str());
  EXPECT_NE(status, 0);
  EXPECT_NE(ReadText(log).find("kaputt.txt:3: "), std::string::npos) << ReadText(log);
  EXPECT_FALSE(std::ifstream(target).good());

  // The same file, now valid: {a} finds topic A in spite of the case.
  std::ofstream(source) << "@topic A\nsiehe {a}\n";
  EXPECT_EQ(std::system((tool + " " + source + " " + target + " 2>" + log).c_str()), 0) << ReadText(log);
  EXPECT_TRUE(Open(ReadText(target)).FindTopic("a"));
  std::filesystem::remove_all(dir);
}

// The shipped texts: every topic the programs ask for has its own page, and
// every line that is kept as written fits the small help window.
TEST(HelpCompiler, ShippedHelpTextsHoldEveryTopicTheProgramsName) {
  struct Shipped {
    const char* source;
    std::vector<std::string> topics;
  };
  // Named first: clang 14 crashes on a _cp literal inside this initialiser list.
  const std::string helpOnHelp = "Hilfe über Hilfe"_cp;
  const std::vector<Shipped> files = {
      {"lexikant.txt",
       {"Lexikant-Hilfe", helpOnHelp, "In eigener Sache", "Einstellungen", "Lernen", "Abfragen", "Suchen",
        "Editieren", "Liste"}},
      {"lx.txt",
       {"ende",
        "virus",
        "Fertig!",
        "suchenende",
        "eingabe nicht komplett",
        "vokabeldatei voll",
        "vokabeldatei benutzt",
        "vokabeldatei verzeichnis",
        "alle drucken",
        "listdruck",
        "7",
        "25",
        "27",
        "57",
        "61",
        "68",
        "70",
        "71",
        "72",
        "000"}},
  };
  for (const auto& shipped : files) {
    const std::string path = std::string(LEXIKANT_SOURCE_DIR) + "/data/help/" + shipped.source;
    HelpFile file = Open(helpc::CompileHelp(ReadText(path), path));
    // 0 means there is no such page; no page can start there, since the header comes first.
    EXPECT_NE(file.header().contentsPageAt, 0) << shipped.source;
    EXPECT_NE(file.header().indexPageAt, 0) << shipped.source;
    for (const auto& topic : shipped.topics) {
      // FindTopic is used because PageOf would answer a missing topic with the index page and hide
      // the gap.
      const auto at = file.FindTopic(topic);
      ASSERT_TRUE(at) << shipped.source << ": " << topic;
      const auto page = file.ReadPage(*at, 1000);
      ASSERT_TRUE(page);
      EXPECT_FALSE(page->lines.empty()) << topic;
    }
    // Walks by position instead of by name, so pages not listed above are measured too. An empty
    // FollowingPage ends the loop.
    for (auto at = std::optional<std::int64_t>(file.FirstPageAt()); at;) {
      const auto page = file.ReadPage(*at, 1000);
      const auto layout = tui::LayoutHelpPage(page->lines, 60, 1000);
      for (const auto& line : layout.lines) {
        // Code page 437 has one byte per screen column, so size() is the width.
        EXPECT_LE(line.size(), 60u) << shipped.source << ", " << page->title << ": " << line;
      }
      at = file.FollowingPage(*page);
    }
  }
}

// A command's option stays in one piece in both sizes of the help window:
// no line ends in the "--" of an option (or "--ohne-" of one) whose name
// goes on below.
TEST(HelpCompiler, ShippedHelpKeepsOptionsInOnePiece) {
  for (const char* source : {"lexikant.txt", "lx.txt"}) {
    const std::string path = std::string(LEXIKANT_SOURCE_DIR) + "/data/help/" + source;
    HelpFile file = Open(helpc::CompileHelp(ReadText(path), path));
    for (auto at = std::optional<std::int64_t>(file.FirstPageAt()); at;) {
      const auto page = file.ReadPage(*at, 1000);
      for (const int width : {60, 76}) {
        for (const auto& line : tui::LayoutHelpPage(page->lines, width, 1000).lines) {
          // Takes the last word. Without a blank, npos + 1 is 0 and the whole line counts. A line
          // ending in "--ohne-" is caught, one ending in "Hilfe-" is not.
          const std::string last = line.substr(line.find_last_of(' ') + 1);
          EXPECT_FALSE(last.starts_with('-') && last.ends_with('-'))
              << source << ", " << page->title << ", " << width << ": " << line;
        }
      }
      at = file.FollowingPage(*page);
    }
  }
}

}  // namespace
