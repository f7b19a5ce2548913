#include "tools/vokabel/command_line.h"

#include <ostream>

#include "tools/vokabel/collection_option.h"
#include "tools/vokabel/data_file.h"
#include "tools/vokabel/duplicates.h"
#include "tools/vokabel/export_list.h"
#include "tools/vokabel/text_decoding.h"
#include "tools/vokabel/word_list.h"
#include "lexikant_version.h"
#include "vocab/vocabulary.h"

namespace vokabel {

namespace {

constexpr const char* HelpText =
    "Aufruf: vokabel import [--encoding KODIERUNG] [--allow-duplicates] LISTE DATEI\n"
    "        vokabel import [--encoding KODIERUNG] [--allow-duplicates] --sammlung NAME LISTE\n"
    "        vokabel export DATEI\n"
    "        vokabel export --sammlung NAME\n"
    "        vokabel --help\n"
    "        vokabel --version\n"
    "\n"
    "import  hängt die Wortpaare der Liste LISTE an die Vokabeldatei DATEI an\n"
    "        (zum Beispiel vokabel.dat) und legt DATEI an, wenn es sie noch nicht\n"
    "        gibt. LISTE ist UTF-8-Text mit einem Paar je Zeile: Fremdwort,\n"
    "        Tabulator, Übersetzung. Zeilen, die mit # beginnen, und leere Zeilen\n"
    "        werden übergangen. Beginnt eine Zeile mit \\ und dann #, fällt das\n"
    "        erste \\ weg: \\#1 steht für das Fremdwort #1, \\\\#1 für \\#1.\n"
    "        Das Fremdwort darf 31, die Übersetzung 45 Zeichen lang sein; erlaubt\n"
    "        sind die Zeichen der Codepage 437. Zeichen, die ihr fehlen, aber eine\n"
    "        einfache Form haben, werden ersetzt und gezählt: „ “ ” zu \", ‚ ‘ ’ zu ',\n"
    "        – — zu -, … zu ..., € zu EUR, œ zu oe, schmale Leerzeichen zu\n"
    "        Leerzeichen, Buchstaben mit fehlendem Akzent zu solchen ohne (À zu A,\n"
    "        ł zu l). Die Liste wird zuerst ganz geprüft: Ist eine Zeile\n"
    "        fehlerhaft, bleibt DATEI unverändert; die ersten 10 fehlerhaften\n"
    "        Zeilen werden genannt, die übrigen gezählt.\n"
    "        Ein Wortpaar, das DATEI schon enthält oder das in der Liste schon\n"
    "        vorkam (gleiches Fremdwort und gleiche Übersetzung), wird übergangen\n"
    "        und gezählt.\n"
    "        DATEI wird an Ort und Stelle ergänzt (auch durch einen symbolischen\n"
    "        Link; Besitzer, Rechte und harte Links bleiben): ganz oder, nach\n"
    "        einem Fehler oder Abbruch, gar nicht. Solange Lexikant DATEI\n"
    "        benutzt, wird nichts importiert.\n"
    "        --encoding KODIERUNG  liest LISTE in der Kodierung utf8 (so ohne\n"
    "                              Angabe), latin1 (ISO-8859-1) oder cp1252\n"
    "                              (Windows-1252) und wandelt sie um.\n"
    "        --allow-duplicates    hängt auch doppelte Wortpaare an.\n"
    "export  schreibt DATEI als solche Liste auf die Standardausgabe, auch\n"
    "        während Lexikant läuft. Ein Fremdwort, das mit # beginnt, bekommt\n"
    "        ein \\ davor; so ergibt import wieder dieselben Einträge.\n"
    "\n"
    "--sammlung NAME (kurz -s NAME) steht für die VOKABEL.DAT Ihrer Sammlung\n"
    "NAME, wie lexikant --sammlung NAME sie anlegt und benutzt.\n"
    "\n"
    "Rückgabewert: 0 bei Erfolg, 1 bei fehlerhafter Liste oder Datei oder wenn\n"
    "Lexikant DATEI benutzt, 2 bei falschem Aufruf.\n";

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

int Usage(std::ostream& err) {
  err << "vokabel: falscher Aufruf; Hilfe mit: vokabel --help\n";
  return ExitUsage;
}

struct ImportOptions {
  Encoding ListEncoding = Encoding::Utf8;
  bool AllowDuplicates = false;
};

// Takes the import options out of `args`, wherever they stand; what is left
// are the names. False (with a message) for an option value that is wrong.
bool TakeImportOptions(std::vector<std::string>& args, ImportOptions& options, std::ostream& err) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {  // names after it may begin with "--"
      rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    if (arg == "--allow-duplicates") {
      options.AllowDuplicates = true;
    } else if (arg == "--encoding" || arg.starts_with("--encoding=")) {
      std::string name;
      if (arg != "--encoding") name = arg.substr(arg.find('=') + 1);
      else if (i + 1 < args.size()) name = args[++i];
      const std::optional<Encoding> encoding = EncodingNamed(name);
      if (!encoding) {
        err << "vokabel: unbekannte Zeichenkodierung „" << name << "“; möglich sind utf8, latin1 und cp1252\n";
        return false;
      }
      options.ListEncoding = *encoding;
    } else {
      rest.push_back(arg);
    }
  }
  args = std::move(rest);
  return true;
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
    out << parsed.Duplicates << (parsed.Duplicates == 1 ? " doppeltes Wortpaar" : " doppelte Wortpaare")
        << " übergangen (schon in der Vokabeldatei oder mehrmals in der Liste;\n"
           "--allow-duplicates hängt auch doppelte an).\n";
  }
}

int Import(const std::string& listPath, const std::string& dataPath, const ImportOptions& options,
           std::ostream& out, std::ostream& err) {
  const std::optional<std::string> bytes = ReadWholeFile(listPath);
  if (!bytes) {
    err << "vokabel: " << listPath << ": die Liste gibt es nicht\n";
    return ExitBadInput;
  }
  const bool created = !FileExists(dataPath);
  const DecodedText decoded = DecodeText(*bytes, options.ListEncoding);
  if (decoded.BadLine != 0) {
    err << "vokabel: " << listPath << ", Zeile " << decoded.BadLine << ": " << decoded.Problem
        << EncodingHint(options.ListEncoding) << "; " << dataPath
        << (created ? " wurde nicht angelegt\n" : " bleibt unverändert\n");
    return ExitBadInput;
  }
  const std::string& list = decoded.Utf8;
  // A list with errors must not leave a new, empty file behind.
  if (created) {
    DuplicateFilter withinList("");
    const WordList parsed = ParseWordList(list, 0, options.AllowDuplicates ? nullptr : &withinList);
    if (!parsed.Errors.empty()) return ReportListErrors(parsed, listPath, dataPath + " wurde nicht angelegt", err);
  }
  AppendTarget target(dataPath);
  const std::int64_t existingBytes = target.length();
  // A partial record would shift every appended pair against the record grid.
  if (existingBytes % vocab::RecordLength != 0) {
    err << "vokabel: " << dataPath << ": die Länge (" << existingBytes
        << " Bytes) ist kein Vielfaches von " << vocab::RecordLength
        << "; das ist keine intakte Vokabeldatei, sie bleibt unverändert\n";
    return ExitBadInput;
  }
  const long existingRecords = static_cast<long>(existingBytes / vocab::RecordLength);
  DuplicateFilter duplicates(options.AllowDuplicates ? std::string() : target.records());
  const WordList parsed = ParseWordList(list, existingRecords, options.AllowDuplicates ? nullptr : &duplicates);
  if (!parsed.Errors.empty()) return ReportListErrors(parsed, listPath, dataPath + " bleibt unverändert", err);
  if (parsed.Pairs.empty()) {
    if (parsed.Duplicates > 0) {
      out << "Die Liste enthält keine neuen Wortpaare; " << dataPath << " bleibt unverändert.\n";
    } else {
      out << "Die Liste enthält keine Wortpaare; " << dataPath
          << (created ? " wurde leer angelegt.\n" : " bleibt unverändert.\n");
    }
    ReportSummary(parsed, out);
    return ExitSuccess;
  }
  target.append(EncodeRecords(parsed.Pairs));
  out << parsed.Pairs.size() << (parsed.Pairs.size() == 1 ? " Wortpaar" : " Wortpaare")
      << " angehängt; " << dataPath << " enthält jetzt "
      << existingRecords + static_cast<long>(parsed.Pairs.size()) << ".\n";
  ReportSummary(parsed, out);
  return ExitSuccess;
}

int Export(const std::string& dataPath, std::ostream& out, std::ostream& err) {
  const std::optional<std::string> bytes = ReadVocabularyFile(dataPath);
  if (!bytes) {
    err << "vokabel: " << dataPath << ": die Vokabeldatei gibt es nicht\n";
    return ExitBadInput;
  }
  out << FormatWordList(*bytes);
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
    out << HelpText;
    return ExitSuccess;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << "vokabel (Lexikant) " << LexikantVersion << "\n";
    return ExitSuccess;
  }
  try {
    if (!args.empty() && args[0] == "import") {
      std::vector<std::string> names(args.begin() + 1, args.end());
      ImportOptions options;
      if (!TakeImportOptions(names, options, err)) return ExitUsage;
      if (names.size() == 3 && IsCollectionOption(names[0])) {
        int status = ExitUsage;
        const std::optional<std::string> dataPath = CollectionVocabulary(names[1], err, status);
        return dataPath ? Import(names[2], *dataPath, options, out, err) : status;
      }
      if (names.size() == 2) return Import(names[0], names[1], options, out, err);
      return Usage(err);
    }
    if (args.size() == 2 && args[0] == "export") return Export(args[1], out, err);
    if (args.size() == 3 && args[0] == "export" && IsCollectionOption(args[1])) {
      int status = ExitUsage;
      const std::optional<std::string> dataPath = CollectionVocabulary(args[2], err, status);
      return dataPath ? Export(*dataPath, out, err) : status;
    }
  } catch (const FileFailure& failure) {
    err << "vokabel: " << failure.Message << "\n";
    return ExitBadInput;
  }
  return Usage(err);
}

}  // namespace vokabel
