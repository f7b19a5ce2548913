#pragma once
// Every user's private copy of the installed disk. The DOS programs keep the
// vocabulary next to the program file, so each user gets a directory of
// their own holding the shipped files, filled the way the installer fills
// one: the same bytes and each file with its original's modification time.
#include <string>

namespace launcher {

// The file the user's words live in: copied once, never replaced.
inline constexpr const char* VocabularyFile = "VOKABEL.DAT";
// The trainer's program file, which must be on the disk.
inline constexpr const char* TrainerFile = "LEXIKANT.EXE";
inline constexpr const char* InstallerFile = "INSTALL.EXE";

// Makes `userDirectory` (and its missing parents, private to the user) and
// copies every file of `diskDirectory` there that is missing or differs from
// its original, the vocabulary file only when it is missing. A copy replaces
// the old file in one step, so a program running from it keeps working.
// False with a German `error` when something cannot be read or written.
bool RefreshUserInstallation(const std::string& diskDirectory, const std::string& userDirectory,
                             std::string* error);

}  // namespace launcher
