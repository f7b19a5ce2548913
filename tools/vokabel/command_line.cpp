#include "tools/vokabel/command_line.h"

#include <ostream>
#include <variant>

#include "tools/vokabel/data_file.h"
#include "tools/vokabel/export_list.h"
#include "tools/vokabel/format_detection.h"
#include "tools/vokabel/list_options.h"
#include "tools/vokabel/record_list.h"
#include "tools/vokabel/word_list.h"
#include "lexikant_version.h"
#include "vocab/vocabulary.h"

namespace vokabel {

namespace {

constexpr const char* HelpText =
    "Aufruf: vokabel import [OPTIONEN] LISTE DATEI\n"
    "        vokabel export [--format FORMAT] [--separator ZEICHEN]\n"
    "                       [--foreign SPRACHE] DATEI\n"
    "        vokabel --help\n"
    "        vokabel --version\n"
    "\n"
    "import  hängt die Wortpaare der Liste LISTE an die Vokabeldatei DATEI an\n"
    "        (zum Beispiel vokabel.dat) und legt DATEI an, wenn es sie noch nicht\n"
    "        gibt. Das Fremdwort darf 31, die Übersetzung 45 Zeichen lang sein;\n"
    "        erlaubt sind die Zeichen der Codepage 437, Leerzeichen am Rand\n"
    "        fallen weg. Die Liste wird zuerst ganz geprüft: Ist eine Zeile\n"
    "        fehlerhaft, bleibt DATEI unverändert.\n"
    "        DATEI wird an Ort und Stelle ergänzt (auch durch einen symbolischen\n"
    "        Link; Besitzer, Rechte und harte Links bleiben): ganz oder, nach\n"
    "        einem Fehler oder Abbruch, gar nicht. Solange Lexikant DATEI\n"
    "        benutzt, wird nichts importiert.\n"
    "export  schreibt DATEI als Liste auf die Standardausgabe, auch während\n"
    "        Lexikant läuft; import liest sie wieder zu denselben Einträgen.\n"
    "\n"
    "Formate (--format, beim Import ohne Angabe oder mit auto am Inhalt erkannt,\n"
    "und am Namen .csv, .kvtml, .xml, .tsv, wo der Inhalt es offenlässt):\n"
    "  tsv    UTF-8-Text, ein Paar je Zeile: Fremdwort, Tabulator, Übersetzung.\n"
    "         Zeilen, die mit # beginnen, und leere Zeilen werden übergangen.\n"
    "         Beginnt eine Zeile mit \\ und dann #, fällt das erste \\ weg: \\#1\n"
    "         steht für das Fremdwort #1, \\\\#1 für \\#1. Export: so geschrieben.\n"
    "  csv    Felder mit ; oder , getrennt (erraten aus der ersten Zeile),\n"
    "         in \"...\" auch mit Trennzeichen, Zeilenumbruch (wird ein\n"
    "         Leerzeichen) und \"\" für ein \". Weitere Spalten zählen nicht.\n"
    "         Export: mit ; und BOM, wie deutsche Tabellenprogramme es lesen.\n"
    "  anki   Textexport eines Karteikarten-Programms mit Kopfzeilen wie\n"
    "         #separator:Tab, #html:true, #columns:, #tags column:3. Die ersten\n"
    "         zwei Spalten, die nicht Notiztyp, Stapel, Schlagwörter oder GUID\n"
    "         sind, sind das Paar. HTML wird Text: Tags fallen weg, <br> und\n"
    "         Absätze werden \" / \", &amp; &auml; &#228; ... werden Zeichen,\n"
    "         [sound:...] und Bilder fallen weg.\n"
    "  kvtml  KVTML 2 mit beliebig vielen Sprachen. Deutsch ist die Sprache mit\n"
    "         Locale oder Name de, German oder Deutsch, das Fremdwort die erste\n"
    "         andere. Einträge ohne beide Texte werden übergangen und gezählt.\n"
    "         Export: zwei Sprachen, die fremde mit --foreign (sonst en), de.\n"
    "\n"
    "Optionen:\n"
    "  --format FORMAT      auto (nur import), tsv, csv, anki oder kvtml\n"
    "  --separator ZEICHEN  Trennzeichen für csv und anki (beim Export für csv):\n"
    "                       ein Zeichen oder tab, comma, semicolon, pipe, space\n"
    "  --header             (import) die erste Zeile benennt nur die Spalten\n"
    "  --columns A,B        (import) Spalte A ist das Fremdwort, B die\n"
    "                       Übersetzung, gezählt ab 1 (csv, anki)\n"
    "  --foreign SPRACHE    kvtml: die Sprache des Fremdworts (Id, Locale oder\n"
    "                       Name, Groß- und Kleinschreibung gleich)\n"
    "  --german SPRACHE     (import) kvtml: die Sprache der Übersetzung\n"
    "\n"
    "Eine Liste, die nach einem anderen Format aussieht als dem gewählten, oder\n"
    "nach keinem, wird mit einer Meldung abgelehnt, die das passende nennt.\n"
    "\n"
    "Rückgabewert: 0 bei Erfolg, 1 bei fehlerhafter Liste oder Datei oder wenn\n"
    "Lexikant DATEI benutzt, 2 bei falschem Aufruf.\n";

int ReportListErrors(const WordList& parsed, const std::string& listPath, const std::string& outcome,
                     std::ostream& err) {
  for (const ListError& error : parsed.Errors) {
    err << "vokabel: " << listPath << ", Zeile " << error.Line << ": " << error.Message << "\n";
  }
  err << "vokabel: " << parsed.Errors.size()
      << (parsed.Errors.size() == 1 ? " fehlerhafte Zeile; " : " fehlerhafte Zeilen; ") << outcome << "\n";
  return ExitBadInput;
}

int Usage(std::ostream& err, const std::string& problem = {}) {
  err << "vokabel: " << (problem.empty() ? "falscher Aufruf" : problem) << "; Hilfe mit: vokabel --help\n";
  return ExitUsage;
}

// The list read in the format chosen or recognised, then converted; for a
// list that cannot be read at all `read.Refusal` says why, in one message.
WordList ReadWordList(const std::string& list, const std::string& listPath, const ListOptions& options,
                      long existingRecords, RecordList& read) {
  const auto format = ChooseFormat(options.Format, list, listPath, options.Shape);
  if (const auto* refusal = std::get_if<std::string>(&format)) {
    read.Refusal = *refusal;
    return {};
  }
  read = ReadList(std::get<ListFormat>(format), list, options.Shape);
  if (read.Refusal) return {};
  return ConvertPairs(read.Pairs, read.Errors, existingRecords);
}

int ReportRefusal(const RecordList& read, const std::string& listPath, const std::string& outcome,
                  std::ostream& err) {
  err << "vokabel: " << listPath << ": " << *read.Refusal << "; " << outcome << "\n";
  return ExitBadInput;
}

int Import(const ListOptions& options, std::ostream& out, std::ostream& err) {
  const std::string& listPath = options.Files[0];
  const std::string& dataPath = options.Files[1];
  const std::optional<std::string> list = ReadWholeFile(listPath);
  if (!list) {
    err << "vokabel: " << listPath << ": die Liste gibt es nicht\n";
    return ExitBadInput;
  }
  // A list with errors must not leave a new, empty file behind.
  const bool created = !FileExists(dataPath);
  if (created) {
    RecordList read;
    const WordList parsed = ReadWordList(*list, listPath, options, 0, read);
    if (read.Refusal) return ReportRefusal(read, listPath, dataPath + " wurde nicht angelegt", err);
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
  RecordList read;
  const WordList parsed = ReadWordList(*list, listPath, options, existingRecords, read);
  if (read.Refusal) return ReportRefusal(read, listPath, dataPath + " bleibt unverändert", err);
  if (!parsed.Errors.empty()) return ReportListErrors(parsed, listPath, dataPath + " bleibt unverändert", err);
  if (read.Skipped > 0) out << read.Skipped << " " << read.SkippedWhat << " übergangen.\n";
  if (parsed.Pairs.empty()) {
    out << "Die Liste enthält keine Wortpaare; " << dataPath
        << (created ? " wurde leer angelegt.\n" : " bleibt unverändert.\n");
    return ExitSuccess;
  }
  target.append(EncodeRecords(parsed.Pairs));
  out << parsed.Pairs.size() << (parsed.Pairs.size() == 1 ? " Wortpaar" : " Wortpaare")
      << " angehängt; " << dataPath << " enthält jetzt "
      << existingRecords + static_cast<long>(parsed.Pairs.size()) << ".\n";
  return ExitSuccess;
}

int Export(const ListOptions& options, std::ostream& out, std::ostream& err) {
  const std::string& dataPath = options.Files[0];
  const std::optional<std::string> bytes = ReadVocabularyFile(dataPath);
  if (!bytes) {
    err << "vokabel: " << dataPath << ": die Vokabeldatei gibt es nicht\n";
    return ExitBadInput;
  }
  out << WriteList(options.Format.value_or(ListFormat::Tsv), StoredPairs(*bytes), options.Shape);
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
    if (!args.empty() && (args[0] == "import" || args[0] == "export")) {
      const bool forImport = args[0] == "import";
      const ListOptions options =
          ParseListOptions(std::vector<std::string>(args.begin() + 1, args.end()), forImport);
      if (!options.Problem.empty()) return Usage(err, options.Problem);
      if (options.Files.size() != (forImport ? 2u : 1u)) return Usage(err);
      return forImport ? Import(options, out, err) : Export(options, out, err);
    }
  } catch (const FileFailure& failure) {
    err << "vokabel: " << failure.Message << "\n";
    return ExitBadInput;
  }
  return Usage(err);
}

}  // namespace vokabel
