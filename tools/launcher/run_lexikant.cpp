#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "dos/drives.h"
#include "learning/record_file.h"
#include "tools/collections/collection.h"
#include "tools/launcher/built_in_trainer.h"
#include "tools/launcher/collection_start.h"
#include "tools/launcher/commands.h"
#include "tools/launcher/drive_setting.h"
#include "tools/launcher/learning_options.h"
#include "tools/launcher/places.h"
#include "tools/launcher/quick_start.h"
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
  bool QuickStart = false;
  bool ListCollections = false;
  bool TypedAnswers = false;  // --schreiben
  bool Speech = false;        // --sprechen
  CollectionRequest Collection;
  LearningOptions Learning;
  std::string Error;                     // German; set for a bad call
  std::vector<std::string> PassThrough;  // for LEXIKANT.EXE
};

// "--name VALUE", "--name=VALUE" or, with a short form, "-n VALUE": true
// when args[i] is the option; `i` then stands on its last argument.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
               const char* shortName, std::string& value, std::string& error) {
  // The "=" is part of the comparison, so "--sammlung=latein" matches and the value starts at
  // index 11, after the 10 characters of the name and the "=". An empty value is accepted here.
  if (args[i].rfind(name + "=", 0) == 0) {
    value = args[i].substr(name.size() + 1);
    return true;
  }
  // Whole arguments are compared, so "--sammlungen" is not mistaken for "--sammlung". The short
  // form has no "=" variant: "-s=x" does not match and goes to the trainer.
  if (args[i] != name && (!shortName || args[i] != shortName)) return false;
  // A last argument without a value still returns true, because the option was recognised; the
  // caller sees the failure in `error`. Otherwise the next argument is taken as it stands, even if
  // it begins with a dash.
  if (i + 1 == args.size()) {
    error = args[i] + " braucht einen Wert; Hilfe mit: lexikant --help";
  } else {
    value = args[++i];
  }
  return true;
}

// The command's own options come first; only what follows "--" belongs to
// the trainer. Anything else is a mistyped option, refused before the
// collection it names is made.
Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  std::size_t i = 0;
  for (; i < args.size() && options.Error.empty(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      options.Help = true;
    } else if (args[i] == "--version") {
      options.Version = true;
    } else if (args[i] == "--kurz") {
      options.QuickStart = true;
    } else if (args[i] == "--sammlungen") {
      options.ListCollections = true;
    } else if (args[i] == "--schreiben") {
      options.TypedAnswers = true;
    } else if (args[i] == "--sprechen") {
      options.Speech = true;
    } else if (TakeValue(args, i, "--sammlung", "-s", options.Collection.Name, options.Error)) {
      options.Collection.NameGiven = true;
    } else if (TakeValue(args, i, "--sprache", nullptr, options.Collection.Language, options.Error) ||
               TakeValue(args, i, "--liste", nullptr, options.Collection.SharedList, options.Error) ||
               TakeLearningOption(args, i, options.Learning, options.Error)) {
    } else if (args[i] == "--") {
      ++i;
      break;
    } else {
      options.Error = "unbekanntes Argument „" + args[i] + "“; Hilfe mit: lexikant --help";
      ++i;
      break;
    }
  }
  if (options.Error.empty()) options.Error = CheckLearningOptions(options.Learning, Today());
  options.PassThrough.assign(args.begin() + static_cast<long>(std::min(i, args.size())), args.end());
  return options;
}

// The end of `lexikant --help`, the same for every installation.
constexpr const char* HelpEnd =
    "Umgebungsvariablen: XDG_DATA_HOME (sonst ~/.local/share), DOS_DRIVES,\n"
    "DOS_PRINTER, COMSPEC, NO_COLOR; Näheres in man lexikant.\n"
    "Liegt das Verzeichnis auf keinem Laufwerk von DOS_DRIVES, fügt lexikant\n"
    "eines hinzu (den ersten freien Buchstaben ab C:).\n"
    "\n"
    "Rückgabewert: der von LEXIKANT.EXE; 2 bei falschem Aufruf und wenn lexikant\n"
    "die Installation nicht anlegen oder das Programm nicht starten kann oder\n"
    "einen Namen, eine Sprache oder --sprache für eine Sammlung mit Vokabeln\n"
    "ablehnt.\n";

// The options after the collection's, the same for every installation.
constexpr const char* ModeHelp =
    "  --liste DATEI        (mit --sammlung) legt die Sammlung NAME auf der\n"
    "                       Vokabeldatei DATEI an, ohne sie zu kopieren, z. B.\n"
    "                       der Liste einer Klasse; darf Ihr Konto DATEI nicht\n"
    "                       ändern, üben Sie nur darauf (beliebig viele\n"
    "                       zugleich), sonst schreiben Sie allein. Mit\n"
    "                       --sprache SPRACHE: die Sprache ihrer\n"
    "                       fremdsprachigen Wörter (für --sprechen); kopiert\n"
    "                       wird nichts.\n"
    "  --sammlungen         zeigt Ihre Sammlungen mit der Zahl ihrer Vokabeln und\n"
    "                       den gemeinsamen Listen; (Standard) ist die ohne\n"
    "                       --sammlung.\n"
    "  --kurz               zeigt die Kurzanleitung (erste Seite des Handbuchs).\n"
    "  --schreiben          beim Abfragen tippen Sie die Lösung ein; Lexikant\n"
    "                       prüft sie nachsichtig, zeigt die Unterschiede und\n"
    "                       schlägt ein Urteil vor (auch LEXIKANT_SCHREIBEN=1).\n"
    "  --sprechen           liest Frage, Lösung und beim Lernen beide Seiten mit\n"
    "                       espeak-ng vor, jede in ihrer Sprache; F5 wiederholt\n"
    "                       (auch LEXIKANT_SPRECHEN=1; die fremdsprachigen Wörter\n"
    "                       in der Sprache der Sammlung, sonst en, oder der von\n"
    "                       LEXIKANT_SPRACHE).\n"
    "\n";

std::string StarterLanguageList() {
  std::string languages;
  for (const std::string& language : StarterLanguages(InstalledDiskDirectory())) {
    languages += (languages.empty() ? "" : ", ") + language;
  }
  return languages;
}

void PrintHelp(const std::string& userDirectory) {
  const std::string languages = StarterLanguageList();
  std::cout << "Aufruf: lexikant [-s NAME | --sammlung NAME]\n"
               "                [--sprache SPRACHE] [--liste DATEI] [--schreiben] [--sprechen]\n"
               "                [-w [--neu N] [--behalten R] [--pruefung JJJJ-MM-TT]]\n"
               "                [--ohne-lernstand]\n"
               "        lexikant --lernstand [-s NAME] [--datum JJJJ-MM-TT] [--csv|--protokoll]\n"
               "        lexikant --sammlungen\n"
               "        lexikant --kurz | --help | --version\n"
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
               "dort Programm- und Hilfe-Dateien, wenn eine andere Version installiert wurde;\n"
               "VOKABEL.DAT mit Ihren Vokabeln bleibt unberührt. Dann startet lexikant das\n"
               "dortige LEXIKANT.EXE.\n"
               "\n"
               "  -s, --sammlung NAME  startet die Sammlung NAME: eine eigene Vokabeldatei\n"
               "                       mit eigener Installation in\n"
               "                       "
            << userDirectory
            << "/sammlungen/NAME\n"
               "                       (beim ersten Aufruf angelegt, mit leerer VOKABEL.DAT).\n"
               "                       NAME: Buchstaben A-Z, a-z, Ziffern, - und _, am Anfang\n"
               "                       ein Buchstabe oder eine Ziffer, höchstens 64 Zeichen.\n"
               "  --sprache SPRACHE    legt eine neue Sammlung mit dem mitgelieferten\n"
               "                       Grundwortschatz an (installiert: "
            << (languages.empty() ? "keine" : languages)
            << ");\n"
               "                       für eine Sammlung mit Vokabeln wird es abgelehnt.\n";
  std::cout << ModeHelp;
  PrintLearningHelp(std::cout);
  std::cout << "\n" << HelpEnd;
}

int Refused(const std::string& why) {
  std::cerr << Command << ": " << why << "\n";
  return ExitStartFailed;
}

// The report reads the collection as it is and makes nothing.
int Standing(const Options& options, const std::string& userDirectory) {
  if (options.Collection.NameGiven) {
    if (const std::string problem = collections::NameProblem(options.Collection.Name); !problem.empty()) {
      std::cerr << Command << ": „" << options.Collection.Name
                << "“ ist kein gültiger Name für eine Sammlung. " << problem << "\n";
      return ExitStartFailed;
    }
  }
  return PrintStanding(options.Learning, options.Collection.Name,
                       collections::CollectionDirectory(userDirectory, options.Collection.Name), std::cout,
                       std::cerr);
}

bool LooksLikeLanguage(const std::string& code) {
  return !code.empty() && code.size() <= 8 &&
         std::all_of(code.begin(), code.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
}

// The learner's state directory stays private (as the learning record makes
// it) when the language note below is the first to need it.
void MakePrivateDirectories(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    ::mkdir(path.substr(0, slash).c_str(), 0700);
    if (slash == std::string::npos) return;
  }
}

// The voice reads the foreign words in the collection's language: the one
// it was made with (--sprache), kept in the learner's state directory, else
// English. It goes to the trainer in a variable of the launcher's own, set
// anew on every start: a `lexikant` started from the DOS shell of another
// trainer must not take that one's language. LEXIKANT_SPRACHE stays the
// user's, and the trainer gives it the last word.
void HandOnSpeech(const Options& options) {
  if (options.Speech) ::setenv("LEXIKANT_SPRECHEN", "1", 1);
  const std::string directory =
      learning::RecordDirectory(options.Collection.NameGiven ? options.Collection.Name : "");
  std::string language = options.Collection.Language;
  if (!directory.empty() && !language.empty()) {
    MakePrivateDirectories(directory);
    std::ofstream(directory + "/sprache") << language << "\n";
  } else if (!directory.empty()) {
    std::ifstream(directory + "/sprache") >> language;
  }
  ::setenv("LEXIKANT_SAMMLUNG_SPRACHE", LooksLikeLanguage(language) ? language.c_str() : "en", 1);
}

// "/home/u/lexikant" gives "/home/u". A path directly below the root, such as "/lexikant", gives
// "/" rather than an empty string, which FormatDriveMap would refuse.
std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// Why the user's own directory cannot be had or used, or empty.
std::string UserDirectoryProblem(const std::optional<std::string>& userDirectory) {
  if (!userDirectory) return "kein Heimatverzeichnis bekannt; bitte HOME oder XDG_DATA_HOME setzen";
  return InstalledDiskProblem(InstalledDiskDirectory(), *userDirectory);
}

// A named collection without a shipped list has no shipped records for the
// editor to keep; the trainer learns it from its environment.
void TellFirstOwnRecord(const CollectionRequest& request, const std::string& collection) {
  if (!request.Name.empty() && !BeginsWithAShippedList(InstalledDiskDirectory(), collection)) {
    ::setenv(FirstOwnRecordVariable, "1", 1);
  } else {
    ::unsetenv(FirstOwnRecordVariable);
  }
}

}  // namespace

int RunLexikant(const std::vector<std::string>& args, const BuiltInTrainer* builtIn) {
  const Options options = ParseOptions(args);
  const std::optional<std::string> userDirectory = UserInstallationDirectory();
  if (options.Help) {
    PrintHelp(userDirectory.value_or("$XDG_DATA_HOME/lexikant"));
    return EXIT_SUCCESS;
  }
  // Help answers whatever else is on the line; a mistyped word beside
  // --kurz or --version is refused as it is beside anything else.
  if (!options.Error.empty()) return Refused(options.Error);
  if (options.QuickStart) {
    std::cout << QuickStart();
    return EXIT_SUCCESS;
  }
  if (options.Version) {
    std::cout << "lexikant " << LEXIKANT_VERSION << "\n";
    return EXIT_SUCCESS;
  }
  if (const std::string problem = UserDirectoryProblem(userDirectory); !problem.empty())
    return Refused(problem);
  if (options.ListCollections) {
    std::cout << FormatCollectionList(*userDirectory);
    return EXIT_SUCCESS;
  }
  if (options.Learning.Standing) return Standing(options, *userDirectory);
  std::string error;
  const std::string collection =
      PrepareCollection(InstalledDiskDirectory(), *userDirectory, options.Collection, &error);
  if (collection.empty()) return Refused(error);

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
  TellFirstOwnRecord(options.Collection, collection);
  // LEXIKANT.EXE takes no arguments; the typed quiz is switched on by its
  // environment.
  if (options.TypedAnswers) ::setenv("LEXIKANT_SCHREIBEN", "1", 1);
  HandOnSpeech(options);
  if (!PassLearningRecord(options.Learning, options.Collection.Name, error)) return Refused(error);
  const std::string trainer = collection + "/" + TrainerFile;
  if (builtIn && IsBuiltInTrainer(trainer, builtIn->Stamp))
    return RunBuiltInTrainer(*builtIn, trainer, options.PassThrough);
  return StartProgram(Command, trainer, options.PassThrough);
}

}  // namespace launcher
