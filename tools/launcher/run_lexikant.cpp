#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "dos/drives.h"
#include "tools/launcher/collection_start.h"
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
  bool ListCollections = false;
  CollectionRequest Collection;
  std::string Error;                     // German; set for a bad call
  std::vector<std::string> PassThrough;  // for LEXIKANT.EXE
};

// "--name VALUE", "--name=VALUE" or, with a short form, "-n VALUE": true
// when args[i] is the option; `i` then stands on its last argument.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
               const char* shortName, std::string& value, std::string& error) {
  if (args[i].rfind(name + "=", 0) == 0) {
    value = args[i].substr(name.size() + 1);
    return true;
  }
  if (args[i] != name && (!shortName || args[i] != shortName)) return false;
  if (i + 1 == args.size()) {
    error = args[i] + " braucht einen Wert; Hilfe mit: lexikant --help";
  } else {
    value = args[++i];
  }
  return true;
}

// The command's own options come first; everything from the first other
// argument on (or after "--") belongs to the trainer.
Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  std::size_t i = 0;
  for (; i < args.size() && options.Error.empty(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      options.Help = true;
    } else if (args[i] == "--version") {
      options.Version = true;
    } else if (args[i] == "--sammlungen") {
      options.ListCollections = true;
    } else if (TakeValue(args, i, "--sammlung", "-s", options.Collection.Name, options.Error)) {
      options.Collection.NameGiven = true;
    } else if (TakeValue(args, i, "--sprache", nullptr, options.Collection.Language, options.Error)) {
    } else if (args[i] == "--") {
      ++i;
      break;
    } else {
      break;
    }
  }
  options.PassThrough.assign(args.begin() + static_cast<long>(std::min(i, args.size())), args.end());
  return options;
}

void PrintHelp(const std::string& userDirectory) {
  std::string languages;
  for (const std::string& language : StarterLanguages(InstalledDiskDirectory())) {
    languages += (languages.empty() ? "" : ", ") + language;
  }
  std::cout << "Aufruf: lexikant [-s NAME | --sammlung NAME] [--sprache SPRACHE]\n"
               "                [--] [ARGUMENT...]\n"
               "        lexikant --sammlungen\n"
               "        lexikant --help | --version\n"
               "\n"
               "Startet den Vokabeltrainer Lexikant mit Ihrer eigenen Vokabeldatei.\n"
               "\n"
               "Beim ersten Aufruf legt lexikant Ihre eigene Installation an und kopiert die\n"
               "installierten Originaldateien aus\n"
               "  "
            << InstalledDiskDirectory()
            << "\n"
               "nach\n"
               "  "
            << userDirectory
            << "\n"
               "(jede Kopie mit Datum und Uhrzeit ihres Originals). Spätere Aufrufe erneuern\n"
               "dort Programm- und Hilfedateien, wenn eine andere Version installiert wurde;\n"
               "VOKABEL.DAT mit Ihren Vokabeln bleibt unberührt. Dann startet lexikant das\n"
               "dortige LEXIKANT.EXE und reicht ihm die Argumente weiter.\n"
               "\n"
               "  -s, --sammlung NAME  startet die Sammlung NAME: eine eigene Vokabeldatei\n"
               "                       mit eigener Installation in\n"
               "                       "
            << userDirectory
            << "/sammlungen/NAME\n"
               "                       (beim ersten Aufruf angelegt, mit leerer VOKABEL.DAT).\n"
               "                       NAME: Buchstaben A-Z, a-z, Ziffern, - und _, am Anfang\n"
               "                       ein Buchstabe oder eine Ziffer, höchstens 64 Zeichen.\n"
               "  --sprache SPRACHE    legt eine neue Sammlung mit der mitgelieferten\n"
               "                       Anfangsliste an (installiert: "
            << (languages.empty() ? "keine" : languages)
            << ");\n"
               "                       für eine Sammlung mit Vokabeln wird es abgelehnt.\n"
               "  --sammlungen         zeigt Ihre Sammlungen mit der Zahl ihrer Vokabeln;\n"
               "                       (Standard) ist die ohne --sammlung.\n"
               "\n"
               "Umgebungsvariablen: XDG_DATA_HOME (sonst ~/.local/share), DOS_DRIVES,\n"
               "DOS_PRINTER, COMSPEC, NO_COLOR; Näheres in man lexikant.\n"
               "Liegt das Verzeichnis auf keinem Laufwerk von DOS_DRIVES, fügt lexikant\n"
               "eines hinzu (den ersten freien Buchstaben ab C:).\n"
               "\n"
               "Rückgabewert: der von LEXIKANT.EXE; 2, wenn lexikant die Installation nicht\n"
               "anlegen oder das Programm nicht starten kann oder einen Namen, eine Sprache\n"
               "oder --sprache für eine Sammlung mit Vokabeln ablehnt.\n";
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
  if (!options.Error.empty()) {
    std::cerr << Command << ": " << options.Error << "\n";
    return ExitStartFailed;
  }
  if (!userDirectory) {
    std::cerr << Command << ": kein Heimatverzeichnis bekannt; bitte HOME oder XDG_DATA_HOME setzen\n";
    return ExitStartFailed;
  }
  if (const std::string problem = InstalledDiskProblem(InstalledDiskDirectory(), *userDirectory);
      !problem.empty()) {
    std::cerr << Command << ": " << problem << "\n";
    return ExitStartFailed;
  }
  if (options.ListCollections) {
    std::cout << FormatCollectionList(*userDirectory);
    return EXIT_SUCCESS;
  }
  std::string error;
  const std::string collection =
      PrepareCollection(InstalledDiskDirectory(), *userDirectory, options.Collection, &error);
  if (collection.empty()) {
    std::cerr << Command << ": " << error << "\n";
    return ExitStartFailed;
  }

  DrivePlan plan;
  plan.UserSetting = std::getenv("DOS_DRIVES");
  plan.Defaults = dos::DefaultDriveMap();
  plan.DefaultsImplicit = true;
  plan.Directory = collection;
  // The parent, so that the trainer sees itself in X:\LEXIKANT (a named
  // collection in X:\NAME) as after a DOS installation rather than in a
  // root directory.
  plan.Root = ParentOf(collection);
  plan.Letters = HardDiskLetters;
  const DriveSetting drives = PlanDrives(plan);
  if (!drives.Error.empty()) {
    std::cerr << Command << ": " << drives.Error << "\n";
    return ExitStartFailed;
  }
  if (drives.Value) ::setenv("DOS_DRIVES", drives.Value->c_str(), 1);
  if (!options.Collection.Name.empty() && !BeginsWithAShippedList(InstalledDiskDirectory(), collection)) {
    ::setenv(FirstOwnRecordVariable, "1", 1);
  } else {
    ::unsetenv(FirstOwnRecordVariable);
  }
  return StartProgram(Command, collection + "/" + TrainerFile, options.PassThrough);
}

}  // namespace launcher
