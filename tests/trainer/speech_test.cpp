// Learn mode read aloud by a stand-in espeak-ng on PATH that writes down its
// arguments: both sides in turn, each with its voice, without the notes in
// brackets; and nothing at all when speech is not asked for.
#include "trainer/speech.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "pc/keys.h"
#include "trainer_fixture.h"

namespace trainer_test {
namespace {

namespace fs = std::filesystem;

class Speech : public TrainerFixture {
 protected:
  Speech() {
    char pattern[] = "/tmp/lexikant_voice_XXXXXX";
    voiceDirectory_ = ::mkdtemp(pattern);
    log_ = voiceDirectory_ / "spoken.log";
    const fs::path voice = voiceDirectory_ / "espeak-ng";
    std::ofstream(voice) << "#!/bin/sh\nprintf '%s\\n' \"$*\" >>'" << log_.string() << "'\n";
    ::chmod(voice.c_str(), 0755);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    ::setenv("PATH", (voiceDirectory_.string() + ":" + oldPath_).c_str(), 1);
    ::setenv("LEXIKANT_SPRACHE", "fr", 1);
    writeVocabulary({{"l'homme (m.)", "der Mann (Pl. M\x84nner)"}});
  }
  ~Speech() override {
    trainer::StopSpeech();
    ::setenv("PATH", oldPath_.c_str(), 1);
    ::unsetenv("LEXIKANT_SPRACHE");
    ::unsetenv("LEXIKANT_SPRECHEN");
    fs::remove_all(voiceDirectory_);
  }

  // The log once it has `lines` lines, or as it is after five seconds.
  std::string spoken(int lines) const {
    std::string text;
    for (int i = 0; i < 100; ++i) {
      std::ifstream in(log_);
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      if (std::count(text.begin(), text.end(), '\n') >= lines) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return text;
  }

  fs::path voiceDirectory_;
  fs::path log_;
  std::string oldPath_;
};

TEST_F(Speech, LearnModeSpeaksBothSidesInTheirLanguagesWithoutNotes) {
  ::setenv("LEXIKANT_SPRECHEN", "1", 1);
  press(pc::key::F2);
  EXPECT_FALSE(run());
  EXPECT_EQ(spoken(2), "-v fr -- l'homme\n-v de -- der Mann\n");
}

TEST_F(Speech, NothingIsSpokenUnlessAskedFor) {
  ::setenv("LEXIKANT_SPRECHEN", "0", 1);
  press(pc::key::F2);
  press(pc::key::F5);
  EXPECT_FALSE(run());
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(log_));
  EXPECT_FALSE(trainer::SpeechOn());
}

}  // namespace
}  // namespace trainer_test
