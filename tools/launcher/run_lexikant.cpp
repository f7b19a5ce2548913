#include <cstdlib>
#include <iostream>

#include "dos/drives.h"
#include "tools/launcher/commands.h"
#include "tools/launcher/drive_setting.h"
#include "tools/launcher/places.h"
#include "tools/launcher/user_installation.h"

namespace launcher {

namespace {

constexpr const char* Command = "lexikant";
// A drive for the installation is needed only when DOS_DRIVES leaves it out;
// A: and B: stay the floppies they are to a DOS program.
constexpr std::string_view HardDiskLetters = "CDEFGHIJKLMNOPQRSTUVWXYZ";

struct Options {
  bool Help = false;
  bool Version = false;
  std::vector<std::string> PassThrough;  // for LEXIKANT.EXE
};

// The command's own options come first; everything from the first other
// argument on (or after "--") belongs to the trainer.
Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      options.Help = true;
    } else if (args[i] == "--version") {
      options.Version = true;
    } else if (args[i] == "--") {
      ++i;
      break;
    } else {
      break;
    }
  }
  options.PassThrough.assign(args.begin() + static_cast<long>(i), args.end());
  return options;
}

void PrintHelp(const std::string& userDirectory) {
  std::cout << "Aufruf: lexikant [--] [ARGUMENT...]\n"
               "        lexikant --help | --version\n"
               "\n"
               "Startet den Vokabeltrainer Lexikant mit Ihrer eigenen Vokabeldatei.\n"
               "\n"
               "Beim ersten Aufruf legt lexikant Ihre eigene Installation an und kopiert die\n"
               "installierten Originaldateien aus\n"
               "  " << InstalledDiskDirectory() << "\n"
               "nach\n"
               "  " << userDirectory << "\n"
               "(jede Kopie mit Datum und Uhrzeit ihres Originals). Spätere Aufrufe erneuern\n"
               "dort Programm- und Hilfedateien, wenn eine andere Version installiert wurde;\n"
               "VOKABEL.DAT mit Ihren Vokabeln bleibt unberührt. Dann startet lexikant das\n"
               "dortige LEXIKANT.EXE und reicht ihm die Argumente weiter.\n"
               "\n"
               "Umgebungsvariablen: XDG_DATA_HOME (sonst ~/.local/share), DOS_DRIVES,\n"
               "DOS_PRINTER, COMSPEC, NO_COLOR; Näheres in man lexikant.\n"
               "Liegt das Verzeichnis auf keinem Laufwerk von DOS_DRIVES, fügt lexikant\n"
               "eines hinzu (den ersten freien Buchstaben ab C:).\n"
               "\n"
               "Rückgabewert: der von LEXIKANT.EXE; 2, wenn lexikant die Installation nicht\n"
               "anlegen oder das Programm nicht starten kann.\n";
}

std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

}  // namespace

int RunLexikant(const std::vector<std::string>& args) {
  const Options options = ParseOptions(args);
  const std::optional<std::string> userDirectory = UserInstallationDirectory();
  if (options.Help) {
    PrintHelp(userDirectory.value_or("$XDG_DATA_HOME/lexikant"));
    return EXIT_SUCCESS;
  }
  if (options.Version) {
    std::cout << "lexikant " << LEXIKANT_VERSION << "\n";
    return EXIT_SUCCESS;
  }
  if (!userDirectory) {
    std::cerr << Command << ": kein Heimatverzeichnis bekannt; bitte HOME oder XDG_DATA_HOME setzen\n";
    return ExitStartFailed;
  }
  std::string error;
  if (!RefreshUserInstallation(InstalledDiskDirectory(), *userDirectory, &error)) {
    std::cerr << Command << ": " << error << "\n";
    return ExitStartFailed;
  }

  DrivePlan plan;
  plan.UserSetting = std::getenv("DOS_DRIVES");
  plan.Defaults = dos::DefaultDriveMap();
  plan.DefaultsImplicit = true;
  plan.Directory = *userDirectory;
  // The parent, so that the trainer sees itself in X:\LEXIKANT as after a
  // DOS installation rather than in a root directory.
  plan.Root = ParentOf(*userDirectory);
  plan.Letters = HardDiskLetters;
  const DriveSetting drives = PlanDrives(plan);
  if (!drives.Error.empty()) {
    std::cerr << Command << ": " << drives.Error << "\n";
    return ExitStartFailed;
  }
  if (drives.Value) ::setenv("DOS_DRIVES", drives.Value->c_str(), 1);
  return StartProgram(Command, *userDirectory + "/" + TrainerFile, options.PassThrough);
}

}  // namespace launcher
