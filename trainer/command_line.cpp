/*
 * Decides from the arguments whether the program should start or end at once. An empty result
 * means carry on; a number is the exit code, returned after the help, the version or a complaint
 * has been written. Both streams are passed in, so nothing here touches the standard streams or
 * ends the process itself.
 */
#include "trainer/command_line.h"

#include "lexikant_version.h"

namespace trainer {

namespace {

// The text names exit code 2 and the environment variables, so it has to change along with them.
constexpr const char* HelpText =
    "Aufruf: LEXIKANT.EXE\n"
    "        LEXIKANT.EXE --help\n"
    "        LEXIKANT.EXE --version\n"
    "\n"
    "Lexikant ist ein Vokabeltrainer für den Textbildschirm (mindestens 80 x 25\n"
    "Zeichen). Er arbeitet mit der Vokabeldatei VOKABEL.DAT und den Hilfe-Dateien\n"
    "LEXIKANT.HLP und LX.HLP im Verzeichnis des Programms. Im Programm zeigt F1\n"
    "die Hilfe zum Menüpunkt oder Dialog.\n"
    "\n"
    "Umgebungsvariablen:\n"
    "  DOS_DRIVES   Laufwerke und ihre Verzeichnisse, z. B.\n"
    "               A=/home/anna/Downloads/lexikant,C=/home/anna\n"
    "               (sonst ist C: das Heimatverzeichnis und D: das Verzeichnis /)\n"
    "  DOS_PRINTER  der Drucker: eine Datei, an die angehängt wird, oder |Befehl\n"
    "               (sonst |lp)\n"
    "  COMSPEC      der Befehlsinterpreter für Programm > Betriebssystem\n"
    "  NO_COLOR     gesetzt und nicht leer: der Bildschirm ohne Farben\n"
    "  LEXIKANT_LERNSTAND  das Verzeichnis des Lernstands; gesetzt vom Befehl\n"
    "               lexikant, mit LEXIKANT_WIEDERHOLEN, LEXIKANT_NEU,\n"
    "               LEXIKANT_BEHALTEN und LEXIKANT_PRUEFUNG (lexikant --help).\n"
    "               Ohne sie merkt sich LEXIKANT.EXE nichts und schreibt nichts.\n"
    "  LEXIKANT_SCHREIBEN  gesetzt (nicht 0): beim Abfragen die Lösung eintippen\n"
    "               (lexikant --schreiben)\n"
    "  LEXIKANT_SPRECHEN   gesetzt (nicht 0): mit espeak-ng vorlesen\n"
    "               (lexikant --sprechen)\n"
    "  LEXIKANT_SPRACHE    die Sprache der fremdsprachigen Wörter beim Vorlesen,\n"
    "               z. B. fr (sonst die der Sammlung, die lexikant nennt, oder en)\n"
    "\n"
    "Rückgabewert 2 bei falschem Aufruf.\n";

}  // namespace

// The trainer takes no arguments; a word it would silently ignore could make
// the user believe it had opened another file or set an option.
std::optional<int> AnswerCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err) {
  // `args` must come without the program name; otherwise a plain start would be taken for a wrong
  // call.
  if (args.empty()) return std::nullopt;
  // The option has to stand alone: with a second word after it the call falls through to the
  // refusal and returns 2.
  if (args.size() == 1 && args[0] == "--help") {
    out << HelpText;
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << "LEXIKANT.EXE (Lexikant) " << LexikantVersion << "\n";
    return 0;
  }
  // Goes to `err`, so output redirected from `out` stays free of complaints.
  err << "LEXIKANT.EXE: unbekanntes Argument " << args[0]
      << "; Lexikant nimmt keine Argumente. Hilfe mit: LEXIKANT.EXE --help\n";
  return 2;
}

}  // namespace trainer
