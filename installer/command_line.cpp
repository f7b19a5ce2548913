/*
 * Answers --help and --version by writing to the given stream and returning exit status 0. An
 * empty result tells the caller to go on with the installer itself. The code uses neither the
 * screen toolkit nor the installer's shared state, so it can run before both are set up.
 */
#include "installer/command_line.h"

#include "lexikant_version.h"

namespace installer {

namespace {

constexpr const char* HelpText =
    "Aufruf: INSTALL.EXE            richtet Lexikant ein\n"
    "        INSTALL.EXE -          löscht die Installation im aktuellen Verzeichnis\n"
    "        INSTALL.EXE --help\n"
    "        INSTALL.EXE --version\n"
    "\n"
    "INSTALL.EXE wird im Verzeichnis mit den Originaldateien gestartet\n"
    "(LEXIKANT.EXE, INSTALL.EXE, LEXIKANT.HLP, LX.HLP, LEXIKANT.DOK, READ.ME,\n"
    "VOKABEL.DAT und LEXIKANT.ICO), fragt nach Laufwerk und Verzeichnis und\n"
    "kopiert sie dorthin. Das Startverzeichnis muss auf einem der Laufwerke\n"
    "liegen, zum Beispiel:\n"
    "\n"
    "  mkdir -p ~/dos && DOS_DRIVES=A=$PWD,C=$HOME/dos ./INSTALL.EXE\n"
    "\n"
    "Zum Löschen wird INSTALL.EXE - im eingerichteten Verzeichnis gestartet;\n"
    "es löscht die kopierten Dateien, auch VOKABEL.DAT, und das Verzeichnis.\n"
    "\n"
    "Umgebungsvariablen: DOS_DRIVES (Laufwerke und ihre Verzeichnisse),\n"
    "DOS_PRINTER (Drucker für das Handbuch, sonst |lp), COMSPEC, NO_COLOR.\n";

}  // namespace

// Every other command line keeps its old meaning: "-" uninstalls, anything
// else installs.
std::optional<int> AnswerCommandLine(const std::vector<std::string>& args, std::ostream& out) {
  // The switch has to be the sole argument: "--help" followed by one more word gives a size of 2,
  // fails both tests and ends in the empty result.
  if (args.size() == 1 && args[0] == "--help") {
    out << HelpText;
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << "INSTALL.EXE (Lexikant) " << LexikantVersion << "\n";
    return 0;
  }
  return std::nullopt;
}

}  // namespace installer
