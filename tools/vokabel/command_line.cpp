#include "tools/vokabel/command_line.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <new>
#include <ostream>
#include <utility>
#include <variant>

#include "lexikant_version.h"
#include "tools/vokabel/class_test_command.h"
#include "tools/vokabel/collection_option.h"
#include "tools/vokabel/data_file.h"
#include "tools/vokabel/duplicates.h"
#include "tools/vokabel/export_list.h"
#include "tools/vokabel/format_detection.h"
#include "tools/vokabel/format_tsv.h"
#include "tools/vokabel/html_text.h"
#include "tools/vokabel/list_lines.h"
#include "tools/vokabel/list_options.h"
#include "tools/vokabel/record_list.h"
#include "tools/vokabel/text_decoding.h"
#include "tools/vokabel/word_list.h"
#include "vocab/vocabulary.h"

namespace vokabel {

namespace {

constexpr std::string_view HelpOptions =
    "  --separator ZEICHEN  Trennzeichen für csv und anki (beim Export für csv):\n"
    "                       ein Zeichen oder tab, comma, semicolon, pipe, space\n"
    "  --header             (import) die erste Zeile benennt nur die Spalten;\n"
    "                       sieht sie ohne --header so aus, wird das gesagt\n"
    "  --columns A,B        (import) Spalte A ist das fremdsprachige Wort, B\n"
    "                       die Übersetzung, gezählt ab 1 (csv, anki; tsv: 2,1);\n"
    "                       sieht Spalte 1 deutsch aus, wird das gesagt\n"
    "  --foreign SPRACHE    kvtml: die Sprache des fremdsprachigen Worts (Id,\n"
    "                       Locale oder Name, Groß- und Kleinschreibung gleich)\n"
    "  --german SPRACHE     (import) kvtml: die Sprache der Übersetzung\n"
    "  --encoding KODIERUNG (import) liest LISTE als utf8 (so ohne Angabe),\n"
    "                       latin1 (ISO-8859-1) oder cp1252 (Windows-1252)\n"
    "  --allow-duplicates   (import) hängt auch doppelte Vokabeln an\n"
    "  --lektion NAME       (import) nur die Vokabeln der Lektion NAME\n"
    "  --lektion-spalte N   (import) csv, anki: Spalte N nennt die Lektion\n"
    "  --kuerzen            (import) kürzt zu lange Felder nach dem letzten\n"
    "                       ganzen Wort (oder an der Breite) und zählt sie\n"
    "  --ueberspringen      (import) lässt Paare aus, die nicht passen oder\n"
    "                       nicht umgewandelt werden können, zählt sie und\n"
    "                       nennt die ersten 10 mit ihrer Zeile\n"
    "  --sammlung NAME, -s NAME\n"
    "                       steht für die VOKABEL.DAT Ihrer Sammlung NAME, wie\n"
    "                       lexikant --sammlung NAME sie anlegt und benutzt\n"
    "\n"
    "Eine Liste, die nach einem anderen Format aussieht als dem gewählten, oder\n"
    "nach keinem, wird mit einer Meldung abgelehnt, die das passende nennt.\n"
    "\n"
    "Rückgabewert: 0 bei Erfolg, 1 bei fehlerhafter Liste oder Datei oder wenn\n"
    "Lexikant DATEI benutzt, 2 bei falschem Aufruf.\n";

// Each sub-command's lines of the usage (the first without the "Aufruf: "
// before it, the others indented under it) and its paragraph, for the whole
// help and for the help of that sub-command alone.
struct CommandHelp {
  std::string_view Name;
  std::string_view Usage;
  std::string_view About;
};

constexpr CommandHelp ImportHelp = {
    "import",
    "vokabel import [OPTIONEN] LISTE DATEI\n"
    "        vokabel import [OPTIONEN] --sammlung NAME LISTE\n",
    "import  hängt die Vokabeln der Liste LISTE an die Vokabeldatei DATEI an\n"
    "        (zum Beispiel vokabel.dat) und legt DATEI an, wenn es sie noch nicht\n"
    "        gibt. Fremdsprachiges Wort bis 31, Übersetzung bis 45 Zeichen;\n"
    "        erlaubt sind die Zeichen der Codepage 437, Leerzeichen am Rand\n"
    "        fallen weg. Zeichen, die ihr fehlen, aber eine einfache Form haben,\n"
    "        werden ersetzt und gezählt: „ “ ” zu \", ‚ ‘ ’ zu ', – — zu -, … zu\n"
    "        ..., € zu EUR, œ zu oe, schmale Leerzeichen zu Leerzeichen,\n"
    "        Buchstaben mit fehlendem Akzent zu solchen ohne (À zu A, ł zu l).\n"
    "        Zerlegte Akzente (n und U+0303 für ñ) werden zuerst zusammengesetzt;\n"
    "        ¨ für Umlaut-Plurale (der Baum, ¨-e) wird \" (der Baum, \"-e).\n"
    "        Die Liste wird zuerst ganz geprüft: Ist eine Zeile fehlerhaft,\n"
    "        bleibt DATEI unverändert; die ersten 10 fehlerhaften Zeilen werden\n"
    "        genannt, die übrigen gezählt. Eine Vokabel, die DATEI schon enthält\n"
    "        oder die in der Liste schon vorkam (gleiches fremdsprachiges Wort und\n"
    "        gleiche Übersetzung), wird übergangen und gezählt. Hat die Liste\n"
    "        Lektionen, kommen die Vokabeln jeder Lektion zusammen, in der\n"
    "        Reihenfolge der Lektionen; danach wird genannt, welche Vokabeln\n"
    "        und Blöcke jede Lektion bekommen hat.\n"
    "        DATEI wird an Ort und Stelle ergänzt (auch durch einen symbolischen\n"
    "        Link; Besitzer, Rechte und harte Links bleiben): ganz oder, nach\n"
    "        einem Fehler oder Abbruch, gar nicht. Solange Lexikant DATEI\n"
    "        benutzt, wird nichts importiert.\n"};

constexpr CommandHelp ExportHelp = {
    "export",
    "vokabel export [--format FORMAT] [--separator ZEICHEN]\n"
    "                       [--foreign SPRACHE] DATEI\n"
    "        vokabel export [--format FORMAT] ... --sammlung NAME\n",
    "export  schreibt DATEI als Liste auf die Standardausgabe, auch während\n"
    "        Lexikant läuft; import liest sie wieder zu denselben Vokabeln.\n"};

constexpr CommandHelp TestHelp = {
    "test",
    "vokabel test --bloecke A-B --paare N [--richtung F/D|D/F|gemischt]\n"
    "                     [--varianten K] [--titel TEXT] [--ausgabe DATEI]\n"
    "                     [--seed ZAHL] DATEI|--sammlung NAME\n",
    "test    druckt K Testbögen (A, B, ...; ohne --varianten einen), jeder mit\n"
    "        N Vokabeln (höchstens 30) der Blöcke A bis B in eigener Auswahl\n"
    "        und Reihenfolge, danach je Bogen ein Lösungsblatt; eine Seite mit\n"
    "        höchstens 66 Zeilen je Blatt, ein Seitenvorschub danach. Gedruckt\n"
    "        wird wie in Lexikant (DOS_PRINTER, sonst |lp), mit --ausgabe in\n"
    "        eine UTF-8-Datei; --seed wiederholt eine Auswahl. Richtung F/D\n"
    "        (so ohne Angabe) fragt das fremdsprachige Wort ab.\n"};

constexpr std::size_t HelpWidth = 78;
constexpr std::size_t FormatHelpIndent = 9;

std::size_t Utf8Length(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The words of `text` in lines of at most `width` characters, each ended.
std::string WrapText(std::string_view text, std::size_t width) {
  std::string wrapped, line;
  while (!text.empty()) {
    const std::size_t blank = std::min(text.find(' '), text.size());
    const std::string_view word = text.substr(0, blank);
    text.remove_prefix(std::min(blank + 1, text.size()));
    if (!line.empty() && Utf8Length(line) + 1 + Utf8Length(word) > width) {
      wrapped += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + std::string(word);
  }
  return wrapped + line + "\n";
}

// The help on the formats, made from the format table: the endings each
// format is recognised by, then one paragraph per format.
std::string FormatsHelp() {
  std::string endings;
  for (const FormatRow& row : ListFormats()) {
    for (const std::string_view ending : row.Endings) endings += std::string(ending) + ", ";
  }
  std::string help = WrapText(
      "Formate (--format, beim Import ohne Angabe oder mit auto am Inhalt erkannt, "
      "und am Namen " +
          endings + "wo der Inhalt es offenlässt):",
      HelpWidth);
  for (const FormatRow& row : ListFormats()) {
    std::string indent = "  " + std::string(row.Name);
    indent.resize(FormatHelpIndent, ' ');
    std::string_view lines = row.Help;
    while (!lines.empty()) {
      const std::size_t end = std::min(lines.find('\n'), lines.size());
      help += indent + std::string(lines.substr(0, end)) + "\n";
      lines.remove_prefix(std::min(end + 1, lines.size()));
      indent.assign(FormatHelpIndent, ' ');
    }
  }
  return help;
}

std::string ListOptionsHelp() {
  return FormatsHelp() + "\nOptionen:\n" + "  --format FORMAT      auto (nur import), " +
         FormatNames("oder") + "\n" + std::string(HelpOptions);
}

std::string HelpText() {
  std::string help = "Aufruf: ";
  for (const CommandHelp* command : {&ImportHelp, &ExportHelp, &TestHelp})
    help += std::string(command->Usage) + "        ";
  help += "vokabel --help\n        vokabel --version\n\n";
  for (const CommandHelp* command : {&ImportHelp, &ExportHelp, &TestHelp}) help += command->About;
  return help + "\n" + ListOptionsHelp() + ClassTestHelp();
}

// `vokabel import --help`: the usage, paragraph and options of that one.
std::string CommandHelpText(std::string_view name) {
  for (const CommandHelp* command : {&ImportHelp, &ExportHelp, &TestHelp}) {
    if (command->Name != name) continue;
    // The options of test come with a blank line of their own.
    return "Aufruf: " + std::string(command->Usage) + "\n" + std::string(command->About) +
           (command == &TestHelp ? ClassTestHelp() : "\n" + ListOptionsHelp());
  }
  return HelpText();
}

// --help or -h anywhere among the options of a sub-command, before "--".
bool AsksForHelp(const std::vector<std::string>& args) {
  const auto end = std::find(args.begin() + 1, args.end(), "--");
  return std::any_of(args.begin() + 1, end,
                     [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

// A list in the wrong format has a complaint on every line; the first ones
// show what is wrong, the rest would only bury them.
constexpr std::size_t ListedErrors = 10;

// Longer than any list a vocabulary file can take: 32767 pairs of 512 bytes
// each, room for many columns, markup and XML around every pair. A list is
// read whole, since most formats need the whole text before any pair counts,
// so this bound is what keeps the memory an import takes bounded.
constexpr std::int64_t MaxListBytes = std::int64_t{16} * 1024 * 1024;
// And longer in lines than a list of the most pairs a file holds, with room
// for KVTML's eight lines per entry and comments: a list of tiny lines takes
// many times its size once read, so the lines are bounded too.
constexpr long MaxListLines = 16L * vocab::MaxRecords;

int ReportListErrors(const WordList& parsed, const std::string& listPath, const std::string& outcome,
                     std::ostream& err) {
  for (std::size_t i = 0; i < parsed.Errors.size() && i < ListedErrors; ++i) {
    const ListError& error = parsed.Errors[i];
    err << "vokabel: " << listPath << ", Zeile " << error.Line << ": " << error.Message << "\n";
  }
  if (parsed.Errors.size() > ListedErrors) {
    const std::size_t rest = parsed.Errors.size() - ListedErrors;
    err << "vokabel: " << listPath << ": und " << rest
        << (rest == 1 ? " weitere fehlerhafte Zeile\n" : " weitere fehlerhafte Zeilen\n");
  }
  err << "vokabel: " << parsed.Errors.size()
      << (parsed.Errors.size() == 1 ? " fehlerhafte Zeile; " : " fehlerhafte Zeilen; ") << outcome << "\n";
  const auto any = [&](Fault kind) {
    return std::any_of(parsed.Errors.begin(), parsed.Errors.end(),
                       [&](const ListError& error) { return error.Kind == kind; });
  };
  if (any(Fault::TooLong)) {
    err << "vokabel: zu lange Felder kürzt --kuerzen nach dem letzten ganzen Wort; --ueberspringen lässt die "
           "Paare aus, die nicht passen\n";
  } else if (any(Fault::Field)) {
    err << "vokabel: --ueberspringen lässt die Paare aus, die nicht passen oder nicht umgewandelt werden "
           "können\n";
  }
  return ExitBadInput;
}

// Returns the status as well, so a caller can complain and leave in one statement. An empty
// `problem` gives the general wording.
int Usage(std::ostream& err, const std::string& problem = {}) {
  err << "vokabel: " << (problem.empty() ? "falscher Aufruf" : problem) << "; Hilfe mit: vokabel --help\n";
  return ExitUsage;
}

// The hint depends on the encoding that has just failed: after UTF-8 it names both single-byte
// encodings, after Latin-1 only Windows-1252, and otherwise it is empty. Each text begins with its
// own semicolon because it is put directly behind the problem.
std::string EncodingHint(Encoding encoding) {
  if (encoding == Encoding::Utf8)
    return "; ist die Liste in Latin-1 oder Windows-1252 geschrieben, lesen Sie sie mit --encoding latin1 "
           "(oder --encoding cp1252)";
  if (encoding == Encoding::Latin1)
    return "; ist die Liste in Windows-1252 geschrieben, lesen Sie sie mit --encoding cp1252";
  return {};
}

// The most frequent replacements named in the summary.
constexpr std::size_t NamedReplacements = 3;

void ReportSummary(const WordList& parsed, std::ostream& out) {
  if (parsed.Replaced > 0) {
    out << parsed.Replaced << (parsed.Replaced == 1 ? " Zeichen, das" : " Zeichen, die")
        << " es in Codepage 437 nicht gibt, durch die einfache Form ersetzt: ";
    for (std::size_t i = 0; i < parsed.Replacements.size() && i < NamedReplacements; ++i) {
      const Replacement& replacement = parsed.Replacements[i];
      out << (i == 0 ? "" : ", ") << "„" << replacement.From << "“ durch „" << replacement.To << "“ "
          << replacement.Count << "-mal (zuerst Zeile " << replacement.FirstLine << ")";
    }
    if (parsed.Replacements.size() > NamedReplacements) out << " und weitere";
    out << ".\n";
  }
  if (parsed.Shortened > 0) {
    out << parsed.Shortened << (parsed.Shortened == 1 ? " zu langes Feld" : " zu lange Felder")
        << " nach dem letzten ganzen Wort gekürzt (--kuerzen).\n";
  }
  if (parsed.SkippedPairs > 0) {
    out << parsed.SkippedPairs << (parsed.SkippedPairs == 1 ? " Paar" : " Paare")
        << ", die nicht passen oder nicht umgewandelt werden können, übergangen (--ueberspringen)"
        << (parsed.SkippedPairs > static_cast<long>(parsed.SkippedFirst.size()) ? "; die ersten:\n" : ":\n");
    for (const ListError& skipped : parsed.SkippedFirst)
      out << "  Zeile " << skipped.Line << ": " << skipped.Message << "\n";
  }
  if (parsed.Duplicates > 0) {
    out << parsed.Duplicates << (parsed.Duplicates == 1 ? " doppelte Vokabel" : " doppelte Vokabeln")
        << " übergangen (schon in der Vokabeldatei oder mehrmals in der Liste;\n"
           "--allow-duplicates hängt auch doppelte an).\n";
  }
}

// Pairs of one lesson together, the lessons in the order the list declares
// them or else in the order they first come, so
// that each lesson is one run of records; only the lesson asked for, when
// one is. The refusal when no pair is in it.
std::optional<std::string> KeepLessons(std::vector<TextPair>& pairs, std::vector<std::string> lessons,
                                       const std::optional<std::string>& wanted) {
  for (const TextPair& pair : pairs) {
    if (!pair.Lesson.empty() && std::find(lessons.begin(), lessons.end(), pair.Lesson) == lessons.end())
      lessons.push_back(pair.Lesson);
  }
  if (wanted) {
    if (std::find(lessons.begin(), lessons.end(), *wanted) == lessons.end()) {
      std::string names;
      for (const std::string& lesson : lessons) names += (names.empty() ? "„" : ", „") + lesson + "“";
      return "keine Lektion der Liste heißt „" + *wanted + "“; " +
             (lessons.empty() ? std::string("die Liste hat keine Lektionen") : "sie hat " + names);
    }
    std::erase_if(pairs, [&](const TextPair& pair) { return pair.Lesson != *wanted; });
  }
  const auto rank = [&](const TextPair& pair) {
    return pair.Lesson.empty()
               ? lessons.size()
               : static_cast<std::size_t>(std::find(lessons.begin(), lessons.end(), pair.Lesson) -
                                          lessons.begin());
  };
  std::stable_sort(pairs.begin(), pairs.end(),
                   [&](const TextPair& a, const TextPair& b) { return rank(a) < rank(b); });
  return std::nullopt;
}

// A list that calls its lessons "Lektion eins" has said the word already.
bool NamedLektion(const std::string& lesson) {
  constexpr std::string_view Word = "lektion";
  return lesson.size() >= Word.size() &&
         std::equal(Word.begin(), Word.end(), lesson.begin(),
                    [](char w, char c) { return w == std::tolower(static_cast<unsigned char>(c)); });
}

// Which records each lesson got: "Lektion 1A: Vokabeln 1070–1076 (Block 25)".
void ReportLessons(const std::vector<WordPair>& pairs, long existingRecords, std::ostream& out) {
  for (std::size_t first = 0; first < pairs.size();) {
    std::size_t last = first;
    while (last + 1 < pairs.size() && pairs[last + 1].Lesson == pairs[first].Lesson) ++last;
    if (!pairs[first].Lesson.empty()) {
      const long from = existingRecords + static_cast<long>(first) + 1;
      const long to = existingRecords + static_cast<long>(last) + 1;
      const long fromBlock = (from - 1) / vocab::BlockSize + 1;
      const long toBlock = (to - 1) / vocab::BlockSize + 1;
      out << (NamedLektion(pairs[first].Lesson) ? "" : "Lektion ") << pairs[first].Lesson << ": "
          << (from == to ? "Vokabel " + std::to_string(from)
                         : "Vokabeln " + std::to_string(from) + "–" + std::to_string(to))
          << (fromBlock == toBlock
                  ? " (Block " + std::to_string(fromBlock) + ")\n"
                  : " (Blöcke " + std::to_string(fromBlock) + "–" + std::to_string(toBlock) + ")\n");
    }
    first = last + 1;
  }
}

// Words a header line names its columns with: languages and what a column
// holds, in German and English.
constexpr std::string_view ColumnWords[] = {
    "deutsch",     "german",      "englisch",     "english",    "französisch", "franzoesisch", "french",
    "spanisch",    "spanish",     "italienisch",  "italian",    "latein",      "latin",        "lateinisch",
    "russisch",    "russian",     "tschechisch",  "czech",      "polnisch",    "polish",       "dänisch",
    "danish",      "rumänisch",   "romanian",     "schwedisch", "swedish",     "türkisch",     "turkish",
    "begriff",     "übersetzung", "uebersetzung", "bedeutung",  "fremdwort",   "wort",         "vokabel",
    "word",        "term",        "translation",  "meaning",    "definition",  "front",        "back",
    "vorderseite", "rückseite",   "frage",        "antwort",    "question",    "answer",       "de",
    "en",          "fr",          "es",           "it",         "la"};

std::string Lowered(std::string_view text) {
  std::string lower;
  for (const char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  while (!lower.empty() && (lower.back() == ' ' || lower.back() == ':')) lower.pop_back();
  while (!lower.empty() && lower.front() == ' ') lower.erase(0, 1);
  // The capital umlauts, which tolower leaves alone.
  for (const auto& [upper, small] : {std::pair{"Ä", "ä"}, std::pair{"Ö", "ö"}, std::pair{"Ü", "ü"}}) {
    for (std::size_t at; (at = lower.find(upper)) != std::string::npos;) lower.replace(at, 2, small);
  }
  return lower;
}

bool IsColumnWord(std::string_view field) {
  const std::string lower = Lowered(field);
  return std::find(std::begin(ColumnWords), std::end(ColumnWords), lower) != std::end(ColumnWords);
}

// German by its look: an article first, or an umlaut or ß.
bool LooksGerman(std::string_view text) {
  const std::string lower = Lowered(text);
  for (const std::string_view article : {"der ", "die ", "das ", "ein ", "eine "}) {
    if (lower.starts_with(article)) return true;
  }
  for (const std::string_view letter : {"ä", "ö", "ü", "ß"}) {
    if (lower.find(letter) != std::string::npos) return true;
  }
  return false;
}

// What the reader had to take on trust in a delimited list, said in one line
// each with the option that reads it otherwise; the list is read as asked.
void NoteGuesses(RecordList& read, const ListOptions& options) {
  if (!read.Pairs.empty() && !options.Shape.Header && IsColumnWord(read.Pairs.front().ForeignWord) &&
      IsColumnWord(read.Pairs.front().Translation)) {
    const TextPair& first = read.Pairs.front();
    read.Notes.push_back("Die Zeile " + std::to_string(first.Line) + " („" + first.ForeignWord + "“, „" +
                         first.Translation +
                         "“) sieht aus wie eine Kopfzeile und wurde als Vokabel gelesen; --header liest "
                         "sie als Kopfzeile.");
  }
  long germanFirst = 0, germanSecond = 0;
  for (const TextPair& pair : read.Pairs) {
    const bool first = LooksGerman(pair.ForeignWord), second = LooksGerman(pair.Translation);
    if (first && !second) ++germanFirst;
    if (second && !first) ++germanSecond;
  }
  // A few signs, and clearly more on the wrong side than on the right one.
  if (germanFirst >= 3 && germanFirst >= 2 * germanSecond) {
    read.Notes.push_back("Das Fremdwort sieht in " + std::to_string(germanFirst) +
                         " Zeilen deutsch aus (der/die/das, Umlaute), die Übersetzung nicht; ist die Liste "
                         "andersherum, tauscht --columns 2,1 die Spalten.");
  }
}

// Card-program markup in a plain tab list: a sound, an HTML tag or entity;
// never in a list the export marked as literal text.
bool HasCardMarkup(std::string_view text) {
  if (WithoutBom(text).starts_with(LiteralMarker)) return false;
  bool found = false;
  ForEachLine(text, [&](std::string_view line, long) {
    if (!line.starts_with('#')) found = found || LooksLikeHtml(line);
  });
  return found;
}

// The list read in the format chosen or recognised, then converted; for a
// list that cannot be read at all `read.Refusal` says why, in one message.
WordList ReadWordList(const std::string& list, const std::string& listPath, const ListOptions& options,
                      long existingRecords, DuplicateFilter* duplicates, RecordList& read) {
  if (std::count(list.begin(), list.end(), '\n') > MaxListLines) {
    read.Refusal = "die Liste hat mehr als " + std::to_string(MaxListLines) +
                   " Zeilen; so lang ist keine Wortliste für eine Vokabeldatei, sie wird nicht gelesen";
    return {};
  }
  const auto format = ChooseFormat(options.Format, list, listPath, options.Shape);
  if (const auto* refusal = std::get_if<std::string>(&format)) {
    read.Refusal = *refusal;
    return {};
  }
  ListFormat chosen = std::get<ListFormat>(format);
  // A tab list from a card program carries its markup along; read it as the
  // notes format does unless the tab format is asked for by name.
  const bool markup = !options.Format && chosen == FormatFromName("tsv") && HasCardMarkup(list);
  if (markup) chosen = *FormatFromName("anki");
  read = ReadList(chosen, list, options.Shape);
  if (read.Refusal) return {};
  if (markup) {
    read.Notes.push_back(
        "Die Liste enthält Auszeichnungen eines Karteikarten-Programms ([sound:…], HTML); sie wurden wie "
        "beim Format anki zu Text, --format tsv übernimmt sie wörtlich.");
  }
  if (chosen->IsDelimited || chosen->ReadsDelimited) NoteGuesses(read, options);
  if (auto refusal = KeepLessons(read.Pairs, read.Lessons, options.Lesson)) {
    read.Refusal = std::move(refusal);
    return {};
  }
  return ConvertPairs(read.Pairs, read.Errors, existingRecords, duplicates, options.Fit);
}

// Uses read.Refusal without testing it, so call this only when a refusal is set.
int ReportRefusal(const RecordList& read, const std::string& listPath, const std::string& outcome,
                  std::ostream& err) {
  err << "vokabel: " << listPath << ": " << *read.Refusal << "; " << outcome << "\n";
  return ExitBadInput;
}

// What a failed import says about the vocabulary file.
std::string Outcome(const std::string& dataPath, bool created) {
  return dataPath + (created ? " wurde nicht angelegt" : " bleibt unverändert");
}

// The second half of an import, with the file held: the list checked
// against what the file holds, then appended.
int AppendList(const ListOptions& options, const std::string& list, const std::string& listPath,
               const std::string& dataPath, AppendTarget& target, std::ostream& out, std::ostream& err) {
  const std::int64_t existingBytes = target.length();
  // A partial record would shift every appended pair against the record grid.
  if (existingBytes % vocab::RecordLength != 0) {
    err << "vokabel: " << dataPath << ": die Länge (" << existingBytes << " Bytes) ist kein Vielfaches von "
        << vocab::RecordLength << "; das ist keine intakte Vokabeldatei, sie bleibt unverändert\n";
    return ExitBadInput;
  }
  const long existingRecords = static_cast<long>(existingBytes / vocab::RecordLength);
  RecordList read;
  DuplicateFilter duplicates(options.AllowDuplicates ? std::string() : target.records());
  const WordList parsed = ReadWordList(list, listPath, options, existingRecords,
                                       options.AllowDuplicates ? nullptr : &duplicates, read);
  const std::string outcome = Outcome(dataPath, target.created());
  if (read.Refusal) return ReportRefusal(read, listPath, outcome, err);
  if (!parsed.Errors.empty()) return ReportListErrors(parsed, listPath, outcome, err);
  for (const std::string& note : read.Notes) out << note << "\n";
  if (read.Skipped > 0)
    out << read.Skipped << " " << (read.Skipped == 1 ? read.SkippedOne : read.SkippedMany)
        << " übergangen.\n";
  if (parsed.Pairs.empty()) {
    if (parsed.Duplicates > 0) {
      out << "Die Liste enthält keine neuen Vokabeln; " << dataPath << " bleibt unverändert.\n";
    } else {
      out << "Die Liste enthält keine Vokabeln; " << dataPath
          << (target.created() ? " wurde leer angelegt.\n" : " bleibt unverändert.\n");
    }
    ReportSummary(parsed, out);
    return ExitSuccess;
  }
  target.append(EncodeRecords(parsed.Pairs));
  out << parsed.Pairs.size() << (parsed.Pairs.size() == 1 ? " Vokabel" : " Vokabeln") << " angehängt; "
      << dataPath << " enthält jetzt " << existingRecords + static_cast<long>(parsed.Pairs.size()) << ".\n";
  ReportLessons(parsed.Pairs, existingRecords, out);
  ReportSummary(parsed, out);
  return ExitSuccess;
}

int Import(const ListOptions& options, const std::string& listPath, const std::string& dataPath,
           std::ostream& out, std::ostream& err) {
  const bool created = !FileExists(dataPath);
  std::optional<std::string> bytes;
  try {
    bytes = ReadListFile(listPath, MaxListBytes);
  } catch (const FileFailure& failure) {
    throw FileFailure{failure.Message + "; " + Outcome(dataPath, created)};
  }
  if (!bytes) {
    err << "vokabel: " << listPath << ": die Liste gibt es nicht\n";
    return ExitBadInput;
  }
  // A packed list would only be told it is no UTF-8 and no known format.
  if (bytes->starts_with("\x1F\x8B")) {
    err << "vokabel: " << listPath << ": die Liste ist mit gzip gepackt; entpacken Sie sie zuerst (gunzip "
        << listPath << "); " << Outcome(dataPath, created) << "\n";
    return ExitBadInput;
  }
  // Every format reads UTF-8; other encodings are turned into it first.
  const DecodedText decoded = DecodeText(*bytes, options.ListEncoding);
  bytes.reset();
  if (decoded.BadLine != 0) {
    err << "vokabel: " << listPath << ", Zeile " << decoded.BadLine << ": " << decoded.Problem
        << EncodingHint(options.ListEncoding) << "; " << Outcome(dataPath, created) << "\n";
    return ExitBadInput;
  }
  // A list with errors must not leave a new, empty file behind.
  if (created) {
    RecordList read;
    DuplicateFilter withinList("");
    const WordList parsed = ReadWordList(decoded.Utf8, listPath, options, 0,
                                         options.AllowDuplicates ? nullptr : &withinList, read);
    if (read.Refusal) return ReportRefusal(read, listPath, Outcome(dataPath, true), err);
    if (!parsed.Errors.empty()) return ReportListErrors(parsed, listPath, Outcome(dataPath, true), err);
  }
  AppendTarget target(dataPath);
  // Whatever fails from here, a file this import made goes again.
  try {
    const int status = AppendList(options, decoded.Utf8, listPath, dataPath, target, out, err);
    if (status != ExitSuccess) target.removeIfCreated();
    return status;
  } catch (const FileFailure& failure) {
    const bool removed = target.removeIfCreated();
    throw FileFailure{failure.Message + "; die Vokabeldatei " +
                      (removed ? "wurde nicht angelegt" : "bleibt unverändert")};
  }
}

int Export(const ListOptions& options, const std::string& dataPath, std::ostream& out, std::ostream& err) {
  const std::optional<std::string> bytes = ReadVocabularyFile(dataPath);
  if (!bytes) {
    err << "vokabel: " << dataPath << ": die Vokabeldatei gibt es nicht\n";
    return ExitBadInput;
  }
  out << WriteList(options.Format.value_or(OwnFormat()), StoredPairs(*bytes), options.Shape);
  out.flush();
  if (!out) {
    err << "vokabel: die Liste konnte nicht vollständig ausgegeben werden\n";
    return ExitBadInput;
  }
  return ExitSuccess;
}

}  // namespace

int RunVokabel(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << HelpText();
    return ExitSuccess;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << "vokabel (Lexikant) " << LexikantVersion << "\n";
    return ExitSuccess;
  }
  const bool subCommand = !args.empty() && (args[0] == "import" || args[0] == "export" || args[0] == "test");
  if (subCommand && AsksForHelp(args)) {
    out << CommandHelpText(args[0]);
    return ExitSuccess;
  }
  try {
    if (!args.empty() && args[0] == "test")
      return RunClassTest(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    if (!args.empty() && (args[0] == "import" || args[0] == "export")) {
      const bool forImport = args[0] == "import";
      const ListOptions options =
          ParseListOptions(std::vector<std::string>(args.begin() + 1, args.end()), forImport);
      if (!options.Problem.empty()) return Usage(err, options.Problem);
      // The vocabulary file is the last name, or the collection's file.
      std::vector<std::string> files = options.Files;
      if (options.Collection) {
        if (files.size() != (forImport ? 1u : 0u)) return Usage(err);
        int status = ExitUsage;
        const std::optional<std::string> dataPath = CollectionVocabulary(*options.Collection, err, status);
        if (!dataPath) return status;
        files.push_back(*dataPath);
      }
      if (files.size() != (forImport ? 2u : 1u)) return Usage(err);
      return forImport ? Import(options, files[0], files[1], out, err) : Export(options, files[0], out, err);
    }
  } catch (const FileFailure& failure) {
    err << "vokabel: " << failure.Message << "\n";
    return ExitBadInput;
  } catch (const std::bad_alloc&) {
    err << "vokabel: nicht genug Arbeitsspeicher; keine Datei wurde verändert\n";
    return ExitBadInput;
  } catch (const std::exception& failure) {
    err << "vokabel: unerwarteter Fehler (" << failure.what() << "); keine Datei wurde verändert\n";
    return ExitBadInput;
  }
  return Usage(err);
}

}  // namespace vokabel
