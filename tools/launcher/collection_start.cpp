/*
 * Turns a request for a vocabulary collection into a ready directory and reports on the
 * collections a user has. The request is checked first, then reduced to one description of where a
 * new vocabulary file comes from (nothing, a starter list, a shared list), and that description
 * goes to the refresh of the user's installation, which does the work on disk. Failures come back
 * as an empty result with a German sentence in `error`, so callers test the result before using
 * it. Nothing is cached: each call reads the directories and files again.
 */
#include "tools/launcher/collection_start.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>

#include "tools/collections/collection.h"
#include "tools/launcher/user_installation.h"

namespace launcher {

namespace {

// What the default collection is called in the list; no collection name
// can look like it.
constexpr const char* DefaultCollectionLabel = "(Standard)";

std::string StarterList(const std::string& diskDirectory, const std::string& language) {
  return diskDirectory + "/" + StarterListsFolder + "/" + language + "/" + VocabularyFile;
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file passes, while a dangling link or a
  // missing file fails like a directory does.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Language codes are short lower-case words, so one never leads the path
// out of the folder of starter lists.
bool LooksLikeLanguage(const std::string& code) {
  // "fr" passes; "..", "a/b" and "FR" fail on their characters, and the empty string fails
  // explicitly because all_of is true for it.
  return !code.empty() && code.size() <= 8 &&
         std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : ", ") + word;
  return out.empty() ? "keine" : out;
}

std::string Shown(const std::string& name) {
  return name.empty() ? "Standardsammlung" : "Sammlung „" + name + "“";
}

// The shared list of a request, checked and made absolute (the collection
// links to it from elsewhere); empty with a German `error` when it cannot be.
std::string SharedListOfRequest(const CollectionRequest& request, std::string* error) {
  // The empty name is the default collection, which cannot be created around a shared list.
  if (request.Name.empty()) {
    *error = "--liste braucht --sammlung NAME: eine gemeinsame Liste bekommt eine Sammlung für sich.";
    return {};
  }
  // With a shared list --sprache copies nothing: it only tells the voice
  // the language of the list's foreign words.
  if (!request.Language.empty() && !LooksLikeLanguage(request.Language)) {
    *error = "„" + request.Language + "“ ist kein Sprachkürzel wie fr oder es.";
    return {};
  }
  // With a null buffer realpath allocates the result, which has to be freed here. It also resolves
  // symbolic links and relative parts, so the same list named in two ways gives one string, which
  // PrepareCollection relies on when it compares lists.
  char* real = ::realpath(request.SharedList.c_str(), nullptr);
  if (!real) {
    *error = "Die Liste „" + request.SharedList + "“ ist nicht zu finden: " + GermanCause(errno) + ".";
    return {};
  }
  std::string list(real);
  std::free(real);
  if (!IsRegularFile(list)) {
    *error = "„" + request.SharedList + "“ ist keine Vokabeldatei, sondern ein Verzeichnis oder ein Gerät.";
    return {};
  }
  if (::access(list.c_str(), R_OK) != 0) {
    *error = "Die Liste „" + request.SharedList + "“ kann nicht gelesen werden: " + GermanCause(errno) + ".";
    return {};
  }
  return list;
}

std::string OtherWords(const std::string& name) {
  return "Die " + Shown(name) + " gibt es schon mit anderen Vokabeln; --liste gilt nur beim Anlegen. " +
         "Starten Sie sie ohne --liste oder wählen Sie einen neuen Namen.";
}

std::string AlreadyThere(const std::string& name) {
  return "Die " + Shown(name) + " gibt es schon; --sprache gilt nur beim Anlegen, " +
         "ihre Vokabeln bleiben unverändert. Starten Sie sie ohne --sprache.";
}

}  // namespace

std::vector<std::string> StarterLanguages(const std::string& diskDirectory) {
  std::vector<std::string> languages;
  // A folder that cannot be opened leaves the pointer null: the loop is skipped, closedir is not
  // called, and the result is an empty list.
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir((diskDirectory + "/" + StarterListsFolder).c_str()),
                                              ::closedir);
  while (listing) {
    const dirent* entry = ::readdir(listing.get());
    if (!entry) break;
    const std::string code = entry->d_name;
    // The code check also drops "." and "..", and a language folder without its vocabulary file is
    // not offered.
    if (LooksLikeLanguage(code) && IsRegularFile(StarterList(diskDirectory, code))) languages.push_back(code);
  }
  // readdir promises no order, so sorting keeps the list in messages stable.
  std::sort(languages.begin(), languages.end());
  return languages;
}

std::string PrepareCollection(const std::string& diskDirectory, const std::string& userDirectory,
                              const CollectionRequest& request, std::string* error) {
  // A name that was given is checked before it becomes part of a path; without one the empty name
  // selects the default collection.
  if (request.NameGiven) {
    if (const std::string problem = collections::NameProblem(request.Name); !problem.empty()) {
      *error = "„" + request.Name + "“ ist kein gültiger Name für eine Sammlung. " + problem;
      return {};
    }
  }
  std::string directory = collections::CollectionDirectory(userDirectory, request.Name);
  NewVocabulary vocabulary;
  if (!request.Name.empty()) vocabulary.From = NewVocabulary::Kind::Empty;
  // With a shared list the language needs no starter list, so only its form is checked, in
  // SharedListOfRequest.
  if (!request.Language.empty() && request.SharedList.empty()) {
    const std::vector<std::string> languages = StarterLanguages(diskDirectory);
    if (std::find(languages.begin(), languages.end(), request.Language) == languages.end()) {
      *error = "Für die Sprache „" + request.Language +
               "“ gibt es keinen Grundwortschatz (vorhanden: " + Joined(languages) + ").";
      return {};
    }
    // The lookup ignores case, so an existing "vokabel.dat" also counts as the collection's words
    // and is not replaced by a starter list.
    if (collections::EntryLike(directory, VocabularyFile)) {
      *error = AlreadyThere(request.Name);
      return {};
    }
    vocabulary.From = NewVocabulary::Kind::FromFile;
    vocabulary.File = StarterList(diskDirectory, request.Language);
  }
  if (!request.SharedList.empty()) {
    vocabulary.File = SharedListOfRequest(request, error);
    // SharedListOfRequest has already filled `error`.
    if (vocabulary.File.empty()) return {};
    vocabulary.From = NewVocabulary::Kind::SharedList;
    // Each start may name the list again; a collection with other words
    // keeps them.
    const std::optional<std::string> own = collections::EntryLike(directory, VocabularyFile);
    // Naming the same list again passes, since both sides are then the same path. A collection
    // with words of its own, or linked to a different list, is refused.
    if (own && SharedListOf(directory + "/" + *own) != vocabulary.File) {
      *error = OtherWords(request.Name);
      return {};
    }
  }
  // Another start may make the same collection at this moment; one of them
  // makes its file, and the other is told as if it had come second.
  bool existed = false;
  // The checks above can be outdated by now, so `existed` reports a vocabulary that appeared in
  // between. Its message then replaces the one in `error`; any other failure keeps the message it
  // came with.
  if (!RefreshUserInstallation(diskDirectory, directory, error, vocabulary, &existed)) {
    if (existed) {
      *error = vocabulary.From == NewVocabulary::Kind::FromFile ? AlreadyThere(request.Name)
                                                                : OtherWords(request.Name);
    }
    return {};
  }
  return directory;
}

namespace {

std::string Contents(const std::string& path) {
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

bool BeginsWithAShippedList(const std::string& diskDirectory, const std::string& collectionDirectory) {
  const std::string words = Contents(collectionDirectory + "/" + VocabularyFile);
  std::vector<std::string> shipped = {diskDirectory + "/" + VocabularyFile};
  for (const std::string& language : StarterLanguages(diskDirectory)) {
    shipped.push_back(StarterList(diskDirectory, language));
  }
  return std::any_of(shipped.begin(), shipped.end(), [&words](const std::string& path) {
    const std::string list = Contents(path);
    // An empty or unreadable list has to be excluded, because an empty prefix matches everything.
    // With a list of 400 bytes, words of 450 bytes match when their first 400 are equal; words of
    // 300 bytes never match.
    return !list.empty() && words.compare(0, list.size(), list) == 0;
  });
}

std::string FormatCollectionList(const std::string& userDirectory) {
  const std::vector<collections::Collection> found = collections::ListCollections(userDirectory);
  // Widths are counted in bytes, which equals columns here because the label and valid collection
  // names are plain ASCII.
  std::size_t width = std::string(DefaultCollectionLabel).size();
  for (const auto& collection : found) width = std::max(width, collection.Name.size());
  std::ostringstream out;
  if (found.empty()) out << "Noch keine Sammlung angelegt; lexikant legt die erste beim Start an.\n";
  for (const auto& collection : found) {
    // setw holds for one output only, but left and right stay in force, so the alignment is
    // switched back before the count. With the width at 10, "fr" is padded to 10 columns, then
    // come two blanks and the count in 6.
    out << std::left << std::setw(static_cast<int>(width))
        << (collection.Name.empty() ? DefaultCollectionLabel : collection.Name) << "  " << std::right
        << std::setw(6) << collection.Pairs << (collection.Pairs == 1 ? " Vokabel" : " Vokabeln");
    const std::string directory = collections::CollectionDirectory(userDirectory, collection.Name);
    const std::string shared = SharedListOf(collections::VocabularyPath(directory));
    if (!shared.empty()) out << "  gemeinsame Liste " << shared;
    out << "\n";
  }
  return out.str();
}

}  // namespace launcher
