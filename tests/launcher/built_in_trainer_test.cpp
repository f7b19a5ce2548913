/*
 * Checks the launcher's choice between running the trainer inside its own process and starting a
 * file, and then what such an in-process run looks like from within. The first test puts one file
 * after another at the same path and asks whether it passes for the trainer with a given stamp.
 * The second passes a recording function in place of the trainer; it stores what it sees in
 * file-level variables, which the test reads once the call is back.
 */
#include "tools/launcher/built_in_trainer.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dos/program.h"
#include "trainer/integrity_check.h"

namespace {

void Write(const std::string& path, const std::string& bytes, mode_t mode) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  ::chmod(path.c_str(), mode);
}

// Only a file that an exec could start and that ends in this build's stamp
// is run in the command's process; everything else is started as a file.
TEST(BuiltInTrainer, OnlyAnExecutableCopyWithThisBuildsStampCounts) {
  char pattern[] = "/tmp/lexikant_builtin_XXXXXX";
  const std::string dir = ::mkdtemp(pattern);
  const std::string image(300, 'x');
  const std::string ours = trainer::StampedImage(image);
  // The stamp is the last StampSize bytes of the stamped image, so it is cut from the end.
  const std::string stamp = ours.substr(ours.size() - trainer::StampSize);
  const std::string other = trainer::StampedImage(image + "y");
  struct Case {
    const char* what;
    std::string bytes;
    mode_t mode;
    std::string stamp;
    bool expected;
  } cases[] = {
      {"this build's trainer", ours, 0755, stamp, true},
      {"another build's trainer", other, 0755, stamp, false},
      {"a stand-in without a stamp", "#!/bin/sh\nexit 0\n", 0755, stamp, false},
      {"a file shorter than a stamp", "ab", 0755, stamp, false},
      {"this build's trainer, not executable", ours, 0644, stamp, false},
      {"a command built without a trainer", ours, 0755, "", false},
  };
  for (const Case& c : cases) {
    const std::string path = dir + "/LEXIKANT.EXE";
    std::filesystem::remove(path);
    Write(path, c.bytes, c.mode);
    EXPECT_EQ(launcher::IsBuiltInTrainer(path, c.stamp), c.expected) << c.what;
  }
  std::filesystem::remove(dir + "/LEXIKANT.EXE");
  EXPECT_FALSE(launcher::IsBuiltInTrainer(dir + "/LEXIKANT.EXE", stamp)) << "no file";
  std::filesystem::create_directory(dir + "/LEXIKANT.EXE");
  // A directory normally has execute bits too, so the mode alone would not tell it from a program.
  EXPECT_FALSE(launcher::IsBuiltInTrainer(dir + "/LEXIKANT.EXE", stamp)) << "a directory";
  std::filesystem::remove_all(dir);
}

// The trainer run in the command's process sees the arguments, the program
// file and the process name an exec of the user's copy would give it.
int SeenArgc = 0;
std::string SeenArgs, SeenFile, SeenName;
// The bar after each argument keeps "x y" visible as one argument; the 7 shows that the status
// comes back unchanged.
int RecordingTrainer(int argc, char** argv) {
  SeenArgc = argc;
  SeenArgs.clear();
  for (int i = 0; i < argc; ++i) SeenArgs += std::string(argv[i]) + "|";
  SeenFile = dos::ProgramHostPath();
  std::ifstream("/proc/self/comm") >> SeenName;
  return 7;
}

TEST(BuiltInTrainer, RunsAsTheCopyWouldAfterAnExec) {
  std::string before;
  // The run renames the process, so the old name is kept here and put back at the end.
  std::ifstream("/proc/self/comm") >> before;
  const launcher::BuiltInTrainer trainer{"stamp", &RecordingTrainer};
  EXPECT_EQ(launcher::RunBuiltInTrainer(trainer, "/home/ann/lexikant/LEXIKANT.EXE", {"--help", "x y"}), 7);
  // The path comes first as argv[0], then the two arguments: three in all.
  EXPECT_EQ(SeenArgc, 3);
  EXPECT_EQ(SeenArgs, "/home/ann/lexikant/LEXIKANT.EXE|--help|x y|");
  EXPECT_EQ(SeenFile, "/home/ann/lexikant/LEXIKANT.EXE");
  EXPECT_EQ(SeenName, "LEXIKANT.EXE");
  // The program path is state of the whole process; it is emptied so that later tests do not
  // inherit it.
  dos::SetProgramHostPath("");
  ::prctl(PR_SET_NAME, before.c_str(), 0, 0, 0);
}

}  // namespace
