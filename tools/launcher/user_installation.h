#pragma once
// Every user's private copy of the installed disk. The DOS programs keep the
// vocabulary next to the program file, so each user gets a directory of
// their own holding the shipped files, filled the way the installer fills
// one: the same bytes and each file with its original's modification time.
#include <string>

#include "tools/collections/collection.h"

namespace launcher {

// The file the user's words live in: made once, never replaced.
using collections::VocabularyFile;
// The trainer's program file, which must be on the disk.
inline constexpr const char* TrainerFile = "LEXIKANT.EXE";
inline constexpr const char* InstallerFile = "INSTALL.EXE";

// Where the words of a new installation come from.
struct NewVocabulary {
  // SharedList: no copy but a symbolic link to a list others use as well
  // (a class's), read or written as its permissions allow.
  enum class Kind { FromDisk, Empty, FromFile, SharedList } From = Kind::FromDisk;
  std::string File;  // for FromFile: a vocabulary file to copy; for SharedList: the list, absolute
};

// Makes `userDirectory` (and its missing parents, private to the user) and
// copies every file of `diskDirectory` there that is missing or differs from
// its original; the vocabulary file only when it is missing, then as
// `vocabulary` says. A copy replaces
// the old file in one step, so a program running from it keeps working.
// The vocabulary file is only ever made, never replaced, also when another
// start makes it at the same moment; for a starter list (FromFile) that
// start's file wins, and the call fails with `vocabularyExisted` set. Copies
// that killed starts left half-made are removed first.
// False with a German `error` when something cannot be read or written.
bool RefreshUserInstallation(const std::string& diskDirectory, const std::string& userDirectory,
                             std::string* error, const NewVocabulary& vocabulary = {},
                             bool* vocabularyExisted = nullptr);

// The shared list a collection's vocabulary file (its path) leads to; empty
// when the file is the collection's own.
std::string SharedListOf(const std::string& vocabularyPath);

// The cause of a failed system call as the user is told it: in German for
// the common ones (no space, no permission, read-only, not found), else the
// system's own text.
std::string GermanCause(int code);

}  // namespace launcher
