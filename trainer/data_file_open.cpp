// The vocabulary file is opened once and kept, and only one trainer at a time
// may write it: two editors on one file would both append to the same free
// record, and the second save would silently replace the first. Trainers
// that may only read it share it, as a class does with the teacher's list.
#include "trainer/data_file_open.h"

#include <string>

#include "dos/files.h"
#include "dos/runtime_error.h"
#include "pc/cp437.h"
#include "trainer/error_handler.h"
#include "trainer/trainer.h"
#include "tui/kit.h"
#include "vocab/vocabulary.h"

namespace trainer {

namespace {

// The path ends the first line, so that a long one cuts nothing of what the
// second line says.
const std::string FileLine = "Die Vokabeldatei ";
constexpr const char* InUseTopic = "vokabeldatei benutzt";
constexpr const char* DirectoryTopic = "vokabeldatei verzeichnis";
constexpr const char* NotAFileTopic = "vokabeldatei keine datei";

// Told before the menu bar can be used; then the program ends through the one
// door, having written nothing.
[[noreturn]] void RefuseStart(const std::string& line1, const std::string& line2, const char* topic) {
  Chime();
  MsgResult = static_cast<std::int16_t>(tui::KIT_MsgBox(line1, line2, '!'));
  if (MsgResult == 2) tui::KIT_Help(MessageHelpFile, topic);
  ShutDown(ExitStartRefused);
}

}  // namespace

void OpenDataFile(const std::string& programDirectory) {
  const std::string path = vocab::VocabularyFilePath(programDirectory);
  try {
    State().DataFile = vocab::OpenVocabularyFile(programDirectory);
  } catch (const dos::RuntimeError& error) {
    if (dos::IsDirectory(path)) {
      RefuseStart(FileLine + path, "ist ein Verzeichnis und keine Datei. Lexikant wird abgebrochen.",
                  DirectoryTopic);
    }
    // A failure the handler continues from lets start-up go on with what
    // could be opened: an unopened file counts as empty.
    try {
      HandleRuntimeError(error);
    } catch (const ResumeMainLoop&) {
    }
    return;
  }
  // A pipe or a device opens like a file but keeps no record at its place:
  // the first save would fail and lose the pair.
  if (!State().DataFile.isPlainFile()) {
    State().DataFile.close();
    RefuseStart(FileLine + path, "ist keine gewöhnliche Datei. Lexikant wird abgebrochen."_cp, NotAFileTopic);
  }
  // A trainer that may not write the file (a class's shared list) is one of
  // many readers; one that may write is the only one on the file.
  dos::RecordFile& file = State().DataFile;
  const bool reader = file.access() == dos::RecordFile::Access::ReadOnly;
  if (!(reader ? file.takeReaderLock() : file.takeWriterLock())) {
    RefuseStart(FileLine + path, "wird von einem anderen Lexikant benutzt. Lexikant wird beendet.",
                InUseTopic);
  }
  // A writer killed in the middle of adding records left a mark behind them;
  // the file goes back to what it was before that writer started.
  State().DataFile.undoUnfinishedAppend();
}

}  // namespace trainer
