// The trainer is the one writer of its vocabulary file for its whole run: a
// second trainer on the same file says so and ends, writing nothing; a writer
// killed in the middle of an append is undone at the next start; a directory
// in the file's place is named as such.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dos/drives.h"
#include "pc/cp437.h"
#include "pc/keys.h"
#include "trainer/data_file_open.h"
#include "trainer/trainer.h"
#include "trainer_fixture.h"
#include "tui/kit.h"
#include "vocab/vocabulary.h"

namespace trainer_test {
namespace {

namespace fs = std::filesystem;
namespace key = pc::key;

const std::string FileLine = "Die Vokabeldatei C:\\VOKABEL.DAT";
const std::string InUse = "wird von einem anderen Lexikant benutzt. Lexikant wird beendet.";

class OneWriter : public TrainerFixture {
 protected:
  void saveInEditor(const std::string& foreign, const std::string& translation) {
    alt('v');
    press(key::Char('d'));
    type(foreign);
    press(key::Enter);
    type(translation);
    press(key::Enter);
    press(key::Enter);
  }
  // Runs a second trainer in a child process, on the same file reached
  // through another path; its answers come back as the exit status.
  int runSecondTrainer(const fs::path& programDirectory) {
    const pid_t child = ::fork();
    if (child != 0) {
      int status = 0;
      ::waitpid(child, &status, 0);
      return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
    }
    dos::InitDrives({{'C', programDirectory.string()}});
    console.queue.clear();
    // Before any key: the message stands where the menu would be used.
    if (run()) ::_exit(101);
    if (!contains(FileLine) || !contains(InUse)) ::_exit(102);
    // Whatever the user types then, nothing reaches the file.
    press(key::Enter);
    saveInEditor("verloren", "lost");
    const std::optional<int> status = run();
    if (!status) ::_exit(103);
    ::_exit(*status == 0 ? 104 : *status);
  }
};

TEST_F(OneWriter, ASecondTrainerOnTheSameFileSaysSoEndsAndLosesNoRecord) {
  writeVocabulary(3);
  saveInEditor("das Haus", "the house");
  EXPECT_FALSE(run()) << "the first trainer stays in its editor";
  const std::string afterFirstSave = vocabularyBytes();
  ASSERT_EQ(afterFirstSave.size(), 4u * vocab::RecordLength);

  const fs::path otherPath = programDirectory().string() + "_link";
  fs::create_directory_symlink(programDirectory(), otherPath);
  const int second = runSecondTrainer(otherPath);
  fs::remove(otherPath);
  EXPECT_EQ(second, trainer::ExitStartRefused) << "101 no message box, 102 other text, 103 still running";
  EXPECT_EQ(vocabularyBytes(), afterFirstSave);
}

TEST_F(OneWriter, ADirectoryInTheFilesPlaceIsNamedAndTheProgramEnds) {
  fs::create_directory(hostFile("VOKABEL.DAT"));
  EXPECT_FALSE(run());
  EXPECT_TRUE(contains(FileLine)) << dump();
  EXPECT_TRUE(contains("ist ein Verzeichnis und keine Datei. Lexikant wird abgebrochen.")) << dump();
  EXPECT_FALSE(contains("Fehlercode")) << dump();
  press(key::Enter);
  EXPECT_EQ(run(), trainer::ExitStartRefused);
  EXPECT_TRUE(fs::is_directory(hostFile("VOKABEL.DAT")));
}

// A pipe opens like a file, and the trainer used to start on it with no
// pairs and end without a word at the first save, the pair lost.
TEST_F(OneWriter, APipeOrADeviceInTheFilesPlaceIsNamedAndTheProgramEnds) {
  const fs::path place = hostFile("VOKABEL.DAT");
  fs::remove(place);
  ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0);
  for (const bool device : {false, true}) {
    if (device) {
      fs::remove(place);
      fs::create_symlink("/dev/null", place);
    }
    EXPECT_FALSE(run()) << device;
    EXPECT_TRUE(contains(FileLine)) << dump();
    EXPECT_TRUE(contains("ist keine gewöhnliche Datei. Lexikant wird abgebrochen."_cp)) << dump();
    press(key::Enter);
    EXPECT_EQ(run(), trainer::ExitStartRefused) << device;
    EXPECT_TRUE(device ? fs::is_symlink(place) : fs::is_fifo(place));
  }
}

TEST_F(OneWriter, StartUpUndoesAnAppendThatAKilledWriterLeftUnfinished) {
  writeVocabulary(3);
  const std::string old = vocabularyBytes();
  // Three records, half of a fourth, and the mark that names the old length.
  {
    std::ofstream out(vocabularyPath(), std::ios::binary | std::ios::app);
    out << std::string(40, 'x') << std::string(36, '\0') << "LXAPPEND"
        << "00000000000000E4";
  }
  EXPECT_FALSE(run());
  EXPECT_EQ(vocabularyBytes(), old);
  EXPECT_EQ(trainer::State().LastRecord, 3);
}

}  // namespace
}  // namespace trainer_test
