#pragma once
// The trainer in process, on the test console. Each test gets a temporary
// directory mapped as drive C:, with the program file C:\LEXIKANT.EXE
// (correctly stamped unless the test says otherwise), the built help files
// when they exist, a recording printer and the scripted console, fixed clock
// and recording speaker of the shared scenario helpers.
//
//   class LearnScenario : public trainer_test::TrainerFixture {};
//   TEST_F(LearnScenario, ShowsTheFirstPair) {
//     writeVocabulary(3);                  // "Fremdwort 1" / "Übersetzung 1" ...
//     press(pc::key::F2);
//     EXPECT_FALSE(run());                 // the script ran out inside learn mode
//     EXPECT_EQ(text(8, 10, 11), "Fremdwort 1") << dump();
//   }
//
// run() returns the exit status when the trainer ended through ShutDown, and
// nothing when it was still waiting for input after the last scripted event.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dos/printer.h"
#include "support/scenario.h"

namespace trainer_test {

struct VocabularyPair {
  std::string ForeignWord;  // cp437
  std::string Translation;  // cp437
};

class TrainerFixture : public ::testing::Test, public test::Scenario {
 protected:
  TrainerFixture();
  ~TrainerFixture() override;

  // The program directory: the root of drive C:.
  const std::filesystem::path& programDirectory() const { return directory_; }
  std::filesystem::path hostFile(std::string_view name) const { return directory_ / std::string(name); }

  // "VOKABEL.DAT" with records 1 to n: "Fremdwort n" and "Übersetzung n".
  void writeVocabulary(int n);
  void writeVocabulary(const std::vector<VocabularyPair>& pairs);
  static std::string ForeignWordOf(int n);
  static std::string TranslationOf(int n);
  // The vocabulary file's bytes now (whatever its name's case).
  std::string vocabularyBytes() const;
  std::filesystem::path vocabularyPath() const;

  // Replaces a help file of the program directory ("LEXIKANT.HLP", "LX.HLP")
  // by a small one with a page for each topic, whose only line is
  // "Hilfeseite <topic> in <file name>", so a test sees which file and topic
  // a help call opened. With no topics the file is removed.
  void writeHelpFile(std::string_view fileName, const std::vector<std::string>& topics);
  static std::string HelpPageLine(std::string_view fileName, std::string_view topic);

  // Rewrites the program file, stamped or as a build without its stamp.
  void writeProgramFile(bool stamped);

  // Runs the trainer from its start-up; see above. Scenario's run(code) is
  // still there for calling a single feature.
  std::optional<int> run();
  using test::Scenario::run;
  // Whether the last run ended through ShutDown.
  bool ended() const { return ended_; }

  // Every byte the trainer printed.
  dos::RecordingPrinter& printer() { return *printer_; }

 private:
  std::filesystem::path directory_;
  dos::RecordingPrinter* printer_ = nullptr;
  bool ended_ = false;
};

}  // namespace trainer_test
