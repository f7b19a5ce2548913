#include "tools/vokabel/command_line.h"

#include <algorithm>
#include <ostream>
#include <variant>

#include "lexikant_version.h"
#include "tools/vokabel/collection_option.h"
#include "tools/vokabel/data_file.h"
#include "tools/vokabel/duplicates.h"
#include "tools/vokabel/export_list.h"
#include "tools/vokabel/format_detection.h"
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
    "  --header             (import) die erste Zeile benennt nur die Spalten\n"
    "  --columns A,B        (import) Spalte A ist das Fremdwort, B die\n"
    "                       Übersetzung, gezählt ab 1 (csv, anki)\n"
    "  --foreign SPRACHE    kvtml: die Sprache des Fremdworts (Id, Locale oder\n"
    "                       Name, Groß- und Kleinschreibung gleich)\n"
    "  --german SPRACHE     (import) kvtml: die Sprache der Übersetzung\n"
    "  --encoding KODIERUNG (import) liest LISTE als utf8 (so ohne Angabe),\n"
    "                       latin1 (ISO-8859-1) oder cp1252 (Windows-1252)\n"
    "  --allow-duplicates   (import) hängt auch doppelte Vokabeln an\n"
    "  --sammlung NAME, -s NAME\n"
    "                       steht für die VOKABEL.DAT Ihrer Sammlung NAME, wie\n"
    "                       lexikant --sammlung NAME sie anlegt und benutzt\n"
    "\n"
    "Eine Liste, die nach einem anderen Format aussieht als dem gewählten, oder\n"
    "nach keinem, wird mit einer Meldung abgelehnt, die das passende nennt.\n"
    "\n"
    "Rückgabewert: 0 bei Erfolg, 1 bei fehlerhafter Liste oder Datei oder wenn\n"
    "Lexikant DATEI benutzt, 2 bei falschem Aufruf.\n";

constexpr std::string_view HelpUsage =
    "Aufruf: vokabel import [OPTIONEN] LISTE DATEI\n"
    "        vokabel import [OPTIONEN] --sammlung NAME LISTE\n"
    "        vokabel export [--format FORMAT] [--separator ZEICHEN]\n"
    "                       [--foreign SPRACHE] DATEI\n"
    "        vokabel export [--format FORMAT] ... --sammlung NAME\n"
    "        vokabel --help\n"
    "        vokabel --version\n"
    "\n"
    "import  hängt die Vokabeln der Liste LISTE an die Vokabeldatei DATEI an\n"
    "        (zum Beispiel vokabel.dat) und legt DATEI an, wenn es sie noch nicht\n"
    "        gibt. Das Fremdwort darf 31, die Übersetzung 45 Zeichen lang sein;\n"
    "        erlaubt sind die Zeichen der Codepage 437, Leerzeichen am Rand\n"
    "        fallen weg. Zeichen, die ihr fehlen, aber eine einfache Form haben,\n"
    "        werden ersetzt und gezählt: „ “ ” zu \", ‚ ‘ ’ zu ', – — zu -, … zu\n"
    "        ..., € zu EUR, œ zu oe, schmale Leerzeichen zu Leerzeichen,\n"
    "        Buchstaben mit fehlendem Akzent zu solchen ohne (À zu A, ł zu l).\n"
    "        Die Liste wird zuerst ganz geprüft: Ist eine Zeile fehlerhaft,\n"
    "        bleibt DATEI unverändert; die ersten 10 fehlerhaften Zeilen werden\n"
    "        genannt, die übrigen gezählt. Eine Vokabel, die DATEI schon enthält\n"
    "        oder die in der Liste schon vorkam (gleiches Fremdwort und gleiche\n"
    "        Übersetzung), wird übergangen und gezählt.\n"
    "        DATEI wird an Ort und Stelle ergänzt (auch durch einen symbolischen\n"
    "        Link; Besitzer, Rechte und harte Links bleiben): ganz oder, nach\n"
    "        einem Fehler oder Abbruch, gar nicht. Solange Lexikant DATEI\n"
    "        benutzt, wird nichts importiert.\n"
    "export  schreibt DATEI als Liste auf die Standardausgabe, auch während\n"
    "        Lexikant läuft; import liest sie wieder zu denselben Vokabeln.\n"
    "\n";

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

std::string HelpText() {
  return std::string(HelpUsage) + FormatsHelp() + "\nOptionen:\n" +
         "  --format FORMAT      auto (nur import), " + FormatNames("oder") + "\n" + std::string(HelpOptions);
}

// A list in the wrong format has a complaint on every line; the first ones
// show what is wrong, the rest would only bury them.
constexpr std::size_t ListedErrors = 10;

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
  return ExitBadInput;
}

int Usage(std::ostream& err, const std::string& problem = {}) {
  err << "vokabel: " << (problem.empty() ? "falscher Aufruf" : problem) << "; Hilfe mit: vokabel --help\n";
  return ExitUsage;
}

std::string EncodingHint(Encoding encoding) {
  if (encoding == Encoding::Utf8)
    return "; ist die Liste in Latin-1 oder Windows-1252 geschrieben, lesen Sie sie mit --encoding latin1 "
           "(oder --encoding cp1252)";
  if (encoding == Encoding::Latin1)
    return "; ist die Liste in Windows-1252 geschrieben, lesen Sie sie mit --encoding cp1252";
  return {};
}

void ReportSummary(const WordList& parsed, std::ostream& out) {
  if (parsed.Replaced > 0) {
    out << parsed.Replaced << (parsed.Replaced == 1 ? " Zeichen, das" : " Zeichen, die")
        << " es in Codepage 437 nicht gibt, durch die einfache Form ersetzt (etwa „–“ durch „-“).\n";
  }
  if (parsed.Duplicates > 0) {
    out << parsed.Duplicates << (parsed.Duplicates == 1 ? " doppelte Vokabel" : " doppelte Vokabeln")
        << " übergangen (schon in der Vokabeldatei oder mehrmals in der Liste;\n"
           "--allow-duplicates hängt auch doppelte an).\n";
  }
}

// The list read in the format chosen or recognised, then converted; for a
// list that cannot be read at all `read.Refusal` says why, in one message.
WordList ReadWordList(const std::string& list, const std::string& listPath, const ListOptions& options,
                      long existingRecords, DuplicateFilter* duplicates, RecordList& read) {
  const auto format = ChooseFormat(options.Format, list, listPath, options.Shape);
  if (const auto* refusal = std::get_if<std::string>(&format)) {
    read.Refusal = *refusal;
    return {};
  }
  read = ReadList(std::get<ListFormat>(format), list, options.Shape);
  if (read.Refusal) return {};
  return ConvertPairs(read.Pairs, read.Errors, existingRecords, duplicates);
}

int ReportRefusal(const RecordList& read, const std::string& listPath, const std::string& outcome,
                  std::ostream& err) {
  err << "vokabel: " << listPath << ": " << *read.Refusal << "; " << outcome << "\n";
  return ExitBadInput;
}

int Import(const ListOptions& options, const std::string& listPath, const std::string& dataPath,
           std::ostream& out, std::ostream& err) {
  const std::optional<std::string> bytes = ReadWholeFile(listPath);
  if (!bytes) {
    err << "vokabel: " << listPath << ": die Liste gibt es nicht\n";
    return ExitBadInput;
  }
  const bool created = !FileExists(dataPath);
  // Every format reads UTF-8; other encodings are turned into it first.
  const DecodedText decoded = DecodeText(*bytes, options.ListEncoding);
  if (decoded.BadLine != 0) {
    err << "vokabel: " << listPath << ", Zeile " << decoded.BadLine << ": " << decoded.Problem
        << EncodingHint(options.ListEncoding) << "; " << dataPath
        << (created ? " wurde nicht angelegt\n" : " bleibt unverändert\n");
    return ExitBadInput;
  }
  const std::string* list = &decoded.Utf8;
  // A list with errors must not leave a new, empty file behind.
  if (created) {
    RecordList read;
    DuplicateFilter withinList("");
    const WordList parsed =
        ReadWordList(*list, listPath, options, 0, options.AllowDuplicates ? nullptr : &withinList, read);
    if (read.Refusal) return ReportRefusal(read, listPath, dataPath + " wurde nicht angelegt", err);
    if (!parsed.Errors.empty())
      return ReportListErrors(parsed, listPath, dataPath + " wurde nicht angelegt", err);
  }
  AppendTarget target(dataPath);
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
  const WordList parsed = ReadWordList(*list, listPath, options, existingRecords,
                                       options.AllowDuplicates ? nullptr : &duplicates, read);
  if (read.Refusal) return ReportRefusal(read, listPath, dataPath + " bleibt unverändert", err);
  if (!parsed.Errors.empty())
    return ReportListErrors(parsed, listPath, dataPath + " bleibt unverändert", err);
  if (read.Skipped > 0) out << read.Skipped << " " << read.SkippedWhat << " übergangen.\n";
  if (parsed.Pairs.empty()) {
    if (parsed.Duplicates > 0) {
      out << "Die Liste enthält keine neuen Vokabeln; " << dataPath << " bleibt unverändert.\n";
    } else {
      out << "Die Liste enthält keine Vokabeln; " << dataPath
          << (created ? " wurde leer angelegt.\n" : " bleibt unverändert.\n");
    }
    ReportSummary(parsed, out);
    return ExitSuccess;
  }
  target.append(EncodeRecords(parsed.Pairs));
  out << parsed.Pairs.size() << (parsed.Pairs.size() == 1 ? " Vokabel" : " Vokabeln") << " angehängt; "
      << dataPath << " enthält jetzt " << existingRecords + static_cast<long>(parsed.Pairs.size()) << ".\n";
  ReportSummary(parsed, out);
  return ExitSuccess;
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
  try {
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
  }
  return Usage(err);
}

}  // namespace vokabel
