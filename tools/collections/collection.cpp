/*
 * Finds the vocabularies below a user's directory and counts their pairs. ListCollections walks
 * the folder, lets NameProblem and IsDirectory sort out the entries, and has PairsIn count each
 * one through VocabularyPath and EntryLike, which match the file name without regard to case.
 * Nothing is remembered between calls: the disk is read anew. CollectionDirectory only joins
 * strings, so a name has to pass NameProblem first.
 */
#include "tools/collections/collection.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "vocab/vocabulary.h"

namespace collections {

namespace {

bool IsAsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

long PairsIn(const std::string& collectionDirectory) {
  struct stat info {};
  if (::stat(VocabularyPath(collectionDirectory).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  // Rounds down: 800 bytes are 10 pairs of 76 bytes here, while vocab::RecordCount gives 11.
  return static_cast<long>(info.st_size / vocab::RecordLength);
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string NameProblem(std::string_view name) {
  if (name.empty()) return "Der Name einer Sammlung darf nicht leer sein.";
  if (name.size() > MaxNameLength) {
    return "Der Name einer Sammlung darf höchstens " + std::to_string(MaxNameLength) + " Zeichen lang sein.";
  }
  const bool allowed = std::all_of(name.begin(), name.end(),
                                   [](char c) { return IsAsciiLetterOrDigit(c) || c == '-' || c == '_'; });
  // Dots and slashes are refused too, so a name stays a single folder below the collections
  // folder.
  if (!allowed || !IsAsciiLetterOrDigit(name.front())) {
    return "Der Name einer Sammlung besteht aus Buchstaben (A-Z, a-z ohne Umlaute), Ziffern, - und _ "
           "und beginnt mit einem Buchstaben oder einer Ziffer.";
  }
  return {};
}

std::string CollectionDirectory(const std::string& userDirectory, const std::string& name) {
  if (name.empty()) return userDirectory;
  return userDirectory + "/" + CollectionsFolder + "/" + name;
}

std::optional<std::string> EntryLike(const std::string& directory, const char* name) {
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(directory.c_str()), ::closedir);
  if (!listing) return std::nullopt;
  while (const dirent* entry = ::readdir(listing.get())) {
    // The name is copied before the listing closes, which ends the life of entry. With several
    // spellings present, the first one the system lists wins.
    if (::strcasecmp(entry->d_name, name) == 0) return std::string(entry->d_name);
  }
  return std::nullopt;
}

std::string VocabularyPath(const std::string& collectionDirectory) {
  return collectionDirectory + "/" + EntryLike(collectionDirectory, VocabularyFile).value_or(VocabularyFile);
}

std::vector<Collection> ListCollections(const std::string& userDirectory) {
  std::vector<Collection> found;
  if (EntryLike(userDirectory, VocabularyFile)) found.push_back({"", PairsIn(userDirectory)});
  const std::string folder = userDirectory + "/" + CollectionsFolder;
  std::vector<Collection> named;
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
  // A missing folder skips the loop, leaving just the default collection, if there is one.
  while (listing) {
    const dirent* entry = ::readdir(listing.get());
    if (!entry) break;
    const std::string name = entry->d_name;
    const std::string directory = folder + '/' + name;
    if (!NameProblem(name).empty() || !IsDirectory(directory)) continue;
    named.push_back({name, PairsIn(directory)});
  }
  // Names compare by byte value, so "Zoo" comes before "abc"; the default collection stays in
  // front.
  std::sort(named.begin(), named.end(),
            [](const Collection& a, const Collection& b) { return a.Name < b.Name; });
  found.insert(found.end(), named.begin(), named.end());
  return found;
}

}  // namespace collections
