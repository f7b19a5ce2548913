#pragma once
// A collection is one vocabulary of a user's with its own copy of the
// programs beside it, since the trainer keeps its words next to itself. The
// default collection is the user's own installation; every other one lives
// in a directory of its own below it, named after the collection.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace collections {

// The file a collection's words live in.
inline constexpr const char* VocabularyFile = "VOKABEL.DAT";
// The folder below the user's installation that holds the named collections.
inline constexpr const char* CollectionsFolder = "sammlungen";
// Longer names make unwieldy paths on the trainer's drive.
inline constexpr std::size_t MaxNameLength = 64;

// Empty when `name` may name a collection: letters A-Z and a-z, digits, "-"
// and "_", beginning with a letter or a digit. Else the German reason.
std::string NameProblem(std::string_view name);

// The directory of the collection `name` (checked before); an empty name is
// the default collection, the user's installation itself.
std::string CollectionDirectory(const std::string& userDirectory, const std::string& name);

// The entry of `directory` whose name is `name` but for case, as the DOS
// programs find their files; empty when there is none.
std::optional<std::string> EntryLike(const std::string& directory, const char* name);

// The collection's vocabulary file as the trainer opens it: a "vokabel.dat"
// of the user's counts as much as "VOKABEL.DAT"; without either, the name
// the trainer would make.
std::string VocabularyPath(const std::string& collectionDirectory);

struct Collection {
  std::string Name;  // empty for the default collection
  long Pairs = 0;    // whole records of its vocabulary file
};

// The default collection (when it has been made) and the named ones, those
// by name; directories whose names are not collection names are left out.
std::vector<Collection> ListCollections(const std::string& userDirectory);

}  // namespace collections
