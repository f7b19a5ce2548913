#pragma once
// Getting a collection ready for the trainer: the default one or a named
// one, made on first use from the installed disk with an empty vocabulary
// or one of the shipped starter lists.
#include <string>
#include <vector>

namespace launcher {

// Below the installed disk: sprachen/LANG/VOKABEL.DAT for every language
// with a starter list.
inline constexpr const char* StarterListsFolder = "sprachen";

struct CollectionRequest {
  std::string Name;        // empty: the default collection
  bool NameGiven = false;  // --sammlung was given (so an empty name is an error)
  std::string Language;    // empty: no starter list asked for
  std::string SharedList;  // --liste: a list file the collection uses in place of a copy
};

// The languages the installed disk has starter lists for, sorted.
std::vector<std::string> StarterLanguages(const std::string& diskDirectory);

// Checks the request, then makes or refreshes the collection's directory;
// nothing is created when the request is refused. A starter list is only
// for a collection that has no words yet: words are never replaced. The
// directory to start the trainer in, or empty with a German `error`.
std::string PrepareCollection(const std::string& diskDirectory, const std::string& userDirectory,
                              const CollectionRequest& request, std::string* error);

// The trainer's editor never shows or changes the shipped records at the
// start of a vocabulary file. A named collection whose file does not begin
// with a shipped list (the disk's or a starter list), such as one made empty,
// has none: then the trainer is told by this variable that every record from
// record 1 on is the learner's own. Started by hand, it keeps its limit.
inline constexpr const char* FirstOwnRecordVariable = "LEXIKANT_FIRST_OWN_RECORD";
bool BeginsWithAShippedList(const std::string& diskDirectory, const std::string& collectionDirectory);

// The lines `lexikant --sammlungen` prints: each collection with its pairs
// and, for one on a shared list, that list.
std::string FormatCollectionList(const std::string& userDirectory);

}  // namespace launcher
