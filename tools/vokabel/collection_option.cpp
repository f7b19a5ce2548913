/*
 * Turns the name of a collection into the path of its vocabulary file. The name is checked first,
 * then the user's directory is looked up, then the collection must be found there; the first step
 * that fails writes its message and ends the search.
 */
#include "tools/vokabel/collection_option.h"

#include <ostream>

#include "tools/collections/collection.h"
#include "tools/collections/user_directory.h"
#include "tools/vokabel/command_line.h"

namespace vokabel {

std::optional<std::string> CollectionVocabulary(const std::string& name, std::ostream& err, int& exitStatus) {
  // Preset for the first two failures; only a missing collection changes it. It still says
  // ExitUsage on success, so it counts only when the result is empty.
  exitStatus = ExitUsage;
  if (const std::string problem = collections::NameProblem(name); !problem.empty()) {
    err << "vokabel: „" << name << "“ ist kein gültiger Name für eine Sammlung. " << problem << "\n";
    return std::nullopt;
  }
  const std::optional<std::string> user = collections::UserInstallationDirectory();
  if (!user) {
    err << "vokabel: kein Heimatverzeichnis bekannt; bitte HOME oder XDG_DATA_HOME setzen\n";
    return std::nullopt;
  }
  const std::string directory = collections::CollectionDirectory(*user, name);
  if (!collections::EntryLike(directory, collections::VocabularyFile)) {
    exitStatus = ExitBadInput;
    err << "vokabel: die Sammlung „" << name << "“ gibt es nicht; anlegen mit: lexikant --sammlung " << name
        << "\n";
    return std::nullopt;
  }
  return collections::VocabularyPath(directory);
}

}  // namespace vokabel
