#pragma once
// The vocabulary file as the tool sees it: plain host files, because the tool
// runs beside the trainer, not inside its DOS world.
#include <optional>
#include <string>
#include <vector>

#include "tools/vokabel/word_list.h"

namespace vokabel {

// Whole file content; empty optional when the file does not exist.
// Throws FileFailure for any other trouble.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Replaces `path` with `content` so that the file is either the old or the
// new one, never a mix: written beside it under a temporary name, flushed to
// disk, then renamed over it. Interrupts are held off until the temporary
// file is renamed or removed. Throws FileFailure.
void ReplaceFileAtomically(const std::string& path, const std::string& content);

// The records of a vocabulary file for the given pairs, each field blank-padded.
std::string EncodeRecords(const std::vector<WordPair>& pairs);

struct FileFailure {
  std::string Message;  // German, names the file and the reason
};

}  // namespace vokabel
