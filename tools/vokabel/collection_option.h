#pragma once
// `--sammlung NAME` in place of a file name: the vocabulary file of the
// user's collection NAME, found by the same rule as the `lexikant` command
// uses, so the tool meets the trainer's lock on that very file.
#include <iosfwd>
#include <optional>
#include <string>

namespace vokabel {

// The vocabulary file of collection `name`; empty after a German message on
// `err` when the name is no collection name (`exitStatus` is then a usage
// error) or the collection does not exist (a bad input: it is made by
// starting the trainer on it, never here).
std::optional<std::string> CollectionVocabulary(const std::string& name, std::ostream& err, int& exitStatus);

}  // namespace vokabel
