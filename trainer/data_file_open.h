#pragma once
// Opening the vocabulary file for the whole run, as the one writer of it.
#include <string>

namespace trainer {

// Exit status of a start that the vocabulary file refused.
constexpr int ExitStartRefused = 1;

// Opens program directory + "vokabel.dat" into the shared state and takes the
// one-writer lock on it. Ends the program with a message naming the file (exit
// status ExitStartRefused) when another Lexikant holds the file or when the
// name is a directory; other failures go to the error handler.
void OpenDataFile(const std::string& programDirectory);

}  // namespace trainer
