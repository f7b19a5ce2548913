#include "tools/vokabel/command_line.h"

#include <ostream>

#include "tools/vokabel/data_file.h"
#include "tools/vokabel/export_list.h"
#include "tools/vokabel/word_list.h"
#include "lexikant_version.h"
#include "vocab/vocabulary.h"

namespace vokabel {

namespace {

constexpr const char* HelpText =
    "Aufruf: vokabel import LISTE DATEI\n"
    "        vokabel export DATEI\n"
    "        vokabel --help\n"
    "        vokabel --version\n"
    "\n"
    "import  hängt die Wortpaare der Liste LISTE an die Vokabeldatei DATEI an\n"
    "        (zum Beispiel vokabel.dat) und legt DATEI an, wenn es sie noch nicht\n"
    "        gibt. LISTE ist UTF-8-Text mit einem Paar je Zeile: Fremdwort,\n"
    "        Tabulator, Übersetzung. Zeilen, die mit # beginnen, und leere Zeilen\n"
    "        werden übergangen. Das Fremdwort darf 31, die Übersetzung 45 Zeichen\n"
    "        lang sein; erlaubt sind die Zeichen der Codepage 437. Die Liste wird\n"
    "        zuerst ganz geprüft: Ist eine Zeile fehlerhaft, bleibt DATEI\n"
    "        unverändert.\n"
    "export  schreibt DATEI als solche Liste auf die Standardausgabe.\n"
    "\n"
    "Solange Lexikant läuft, sollte seine Vokabeldatei nicht importiert werden.\n"
    "\n"
    "Rückgabewert: 0 bei Erfolg, 1 bei fehlerhafter Liste oder Datei,\n"
    "2 bei falschem Aufruf.\n";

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
  const std::optional<std::string> existing = ReadWholeFile(dataPath);
  const std::size_t existingBytes = existing ? existing->size() : 0;
  // A partial record would shift every appended pair against the record grid.
  if (existingBytes % vocab::RecordLength != 0) {
    err << "vokabel: " << dataPath << ": die Länge (" << existingBytes
        << " Bytes) ist kein Vielfaches von " << vocab::RecordLength
        << "; das ist keine intakte Vokabeldatei, sie bleibt unverändert\n";
    return ExitBadInput;
  }
  const long existingRecords = static_cast<long>(existingBytes / vocab::RecordLength);
  const WordList parsed = ParseWordList(*list, existingRecords);
  if (!parsed.Errors.empty()) {
    for (const ListError& error : parsed.Errors) {
      err << "vokabel: " << listPath << ", Zeile " << error.Line << ": " << error.Message << "\n";
    }
    err << "vokabel: " << parsed.Errors.size()
        << (parsed.Errors.size() == 1 ? " fehlerhafte Zeile; " : " fehlerhafte Zeilen; ")
        << dataPath << (existing ? " bleibt unverändert\n" : " wurde nicht angelegt\n");
    return ExitBadInput;
  }
  if (existing && parsed.Pairs.empty()) {
    out << "Die Liste enthält keine Wortpaare; " << dataPath << " bleibt unverändert.\n";
    return ExitSuccess;
  }
  ReplaceFileAtomically(dataPath, (existing ? *existing : std::string()) +
                                      EncodeRecords(parsed.Pairs));
  out << parsed.Pairs.size() << (parsed.Pairs.size() == 1 ? " Wortpaar" : " Wortpaare")
      << " angehängt; " << dataPath << " enthält jetzt "
      << existingRecords + static_cast<long>(parsed.Pairs.size()) << ".\n";
  return ExitSuccess;
}

int Export(const std::string& dataPath, std::ostream& out, std::ostream& err) {
  const std::optional<std::string> bytes = ReadWholeFile(dataPath);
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
  } catch (const FileFailure& failure) {
    err << "vokabel: " << failure.Message << "\n";
    return ExitBadInput;
  }
  return Usage(err);
}

}  // namespace vokabel
