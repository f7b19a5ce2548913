#include "tools/vokabel/command_line.h"

#include <ostream>

#include "tools/vokabel/collection_option.h"
#include "tools/vokabel/data_file.h"
#include "tools/vokabel/export_list.h"
#include "tools/vokabel/word_list.h"
#include "lexikant_version.h"
#include "vocab/vocabulary.h"

namespace vokabel {

namespace {

constexpr const char* HelpText =
    "Aufruf: vokabel import LISTE DATEI\n"
    "        vokabel import --sammlung NAME LISTE\n"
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
    "        sind die Zeichen der Codepage 437. Die Liste wird zuerst ganz\n"
    "        geprüft: Ist eine Zeile fehlerhaft, bleibt DATEI unverändert.\n"
    "        DATEI wird an Ort und Stelle ergänzt (auch durch einen symbolischen\n"
    "        Link; Besitzer, Rechte und harte Links bleiben): ganz oder, nach\n"
    "        einem Fehler oder Abbruch, gar nicht. Solange Lexikant DATEI\n"
    "        benutzt, wird nichts importiert.\n"
    "export  schreibt DATEI als solche Liste auf die Standardausgabe, auch\n"
    "        während Lexikant läuft. Ein Fremdwort, das mit # beginnt, bekommt\n"
    "        ein \\ davor; so ergibt import wieder dieselben Einträge.\n"
    "\n"
    "--sammlung NAME (kurz -s NAME) steht für die VOKABEL.DAT Ihrer Sammlung\n"
    "NAME, wie lexikant --sammlung NAME sie anlegt und benutzt.\n"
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

int Usage(std::ostream& err) {
  err << "vokabel: falscher Aufruf; Hilfe mit: vokabel --help\n";
  return ExitUsage;
}

int Import(const std::string& listPath, const std::string& dataPath, std::ostream& out,
           std::ostream& err) {
  const std::optional<std::string> list = ReadWholeFile(listPath);
  if (!list) {
    err << "vokabel: " << listPath << ": die Liste gibt es nicht\n";
    return ExitBadInput;
  }
  // A list with errors must not leave a new, empty file behind.
  const bool created = !FileExists(dataPath);
  if (created) {
    const WordList parsed = ParseWordList(*list, 0);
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
  const WordList parsed = ParseWordList(*list, existingRecords);
  if (!parsed.Errors.empty()) return ReportListErrors(parsed, listPath, dataPath + " bleibt unverändert", err);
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
    if (args.size() == 3 && args[0] == "import") return Import(args[1], args[2], out, err);
    if (args.size() == 2 && args[0] == "export") return Export(args[1], out, err);
    if (args.size() == 4 && args[0] == "import" && IsCollectionOption(args[1])) {
      int status = ExitUsage;
      const std::optional<std::string> dataPath = CollectionVocabulary(args[2], err, status);
      return dataPath ? Import(args[3], *dataPath, out, err) : status;
    }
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
