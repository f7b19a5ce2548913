// A trainer keeps its vocabulary file open and locked from its start to its
// end and writes records at the places it knows. A copy over that file would
// empty it under the trainer's feet and the trainer's next save would leave
// a gap of NUL bytes; a deletion would take the words the trainer still
// saves. So the installer takes the same lock before it writes or deletes
// anything, and a file another program holds stops it before the first step.
#include <memory>

#include "dos/drives.h"
#include "dos/file_lock.h"
#include "installer/install.h"
#include "tui/kit.h"

namespace installer {

std::unique_ptr<dos::HeldWriterLock> HoldVocabularyFile(const std::string& vocabularyPath,
                                                        const std::string& step) {
  auto lock = std::make_unique<dos::HeldWriterLock>(vocabularyPath);
  if (!lock->refused()) return lock;
  // Named with its process number, so that the user finds the window it
  // runs in; the import tool takes the same lock.
  const int pid = lock->holder();
  const std::string program = dos::HeldWriterLock::ProgramOf(pid);
  std::string holder = program == "vokabel" ? program : DisplayName;
  if (pid > 0) {
    holder += " (Prozess " + std::to_string(pid) + ")";
  } else {
    holder = "einem laufenden " + holder;
  }
  lock.reset();
  ErrorBeep();
  tui::KIT_MsgBox("Die Vokabeldatei " + dos::FullDosPath(vocabularyPath),
                  "wird von " + holder + " benutzt. " + step + " bricht ab.", '!');
  ProgramEnd(1);
}

}  // namespace installer
