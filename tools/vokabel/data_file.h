#pragma once
// The vocabulary file as the tool sees it: plain host files, because the tool
// runs beside the trainer, not inside its DOS world. It is always changed in
// place, never replaced, so a symlink, hard links, owner, group and mode stay
// what the user made them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vokabel/word_list.h"

namespace vokabel {

struct FileFailure {
  std::string Message;  // German, names the file and the reason
};

// Whether the name leads to something (through symlinks).
bool FileExists(const std::string& path);

// The common causes of a failed system call in German, the system's own text
// for the rest.
std::string SystemCause(int error);

// Whole content of a word list; empty optional when the file does not exist.
// Throws FileFailure for any other trouble, and for a list longer than
// `limit` bytes, of which no more than one byte past the limit is read.
std::optional<std::string> ReadListFile(const std::string& path, std::int64_t limit);

// The records of a vocabulary file, without the tail of an append that a
// killed writer left unfinished (a trainer may be writing meanwhile; this
// only reads). Empty optional when the file does not exist; FileFailure else.
std::optional<std::string> ReadVocabularyFile(const std::string& path);

// A vocabulary file held for adding records: open for writing through every
// symlink, under the one-writer lock that the trainer takes too, and with an
// append that an earlier run left unfinished undone. Throws FileFailure, with
// a message saying so when the file may not be written or is in use.
class AppendTarget {
 public:
  // Creates the file when it is missing.
  explicit AppendTarget(const std::string& path);
  ~AppendTarget();
  AppendTarget(const AppendTarget&) = delete;
  AppendTarget& operator=(const AppendTarget&) = delete;

  std::int64_t length() const;
  // The records the file holds now. Throws FileFailure.
  std::string records() const;
  // Adds whole records at the end: all of them or, after any failure or a
  // kill, none. Interrupts are held off meanwhile. Throws FileFailure.
  void append(std::string_view records);
  // After a failure: removes the file when this run made it and it is still
  // empty; whether it did.
  bool removeIfCreated();
  bool created() const { return created_; }

 private:
  int fd_ = -1;
  bool created_ = false;
  std::string path_;
};

// The records of a vocabulary file for the given pairs, each field blank-padded.
std::string EncodeRecords(const std::vector<WordPair>& pairs);

}  // namespace vokabel
