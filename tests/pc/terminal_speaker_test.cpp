/*
 * Runs the speaker with two callbacks that append to a local record, so the bytes sent and the
 * waits asked for can be compared exactly without a console.
 */
#include "pc/terminal_speaker.h"

#include <gtest/gtest.h>

namespace {

struct Recorded {
  std::string bytes;
  std::vector<double> waits;
};

// The callbacks keep a reference to r, so the record must outlive the speaker; both tests declare
// it first.
pc::TerminalSpeaker Speaker(Recorded& r, bool linuxConsole) {
  return pc::TerminalSpeaker([&r](std::string_view b) { r.bytes += b; },
                             [&r](double s) { r.waits.push_back(s); }, linuxConsole);
}

TEST(TerminalSpeaker, LinuxConsoleGetsPitchAndLengthThenItsDefaultsBack) {
  Recorded r;
  auto speaker = Speaker(r, true);
  speaker.tone(400, 0.4);
  speaker.tone(600, 0.3);
  // 0.4 ticks are 22 ms, 0.3 ticks 16 ms.
  EXPECT_EQ(r.bytes,
            "\x1b[10;400]\x1b[11;22]\a\x1b[10]\x1b[11]"
            "\x1b[10;600]\x1b[11;16]\a\x1b[10]\x1b[11]");
  ASSERT_EQ(r.waits.size(), 2u);
  // Waits are unrounded seconds: 0.4 / 18.2 is 0.02198, while the console sequence carries the
  // whole number 22.
  EXPECT_NEAR(r.waits[0], 0.4 / 18.2, 1e-9);
  EXPECT_NEAR(r.waits[1], 0.3 / 18.2, 1e-9);
}

TEST(TerminalSpeaker, OtherTerminalsRingTheBellAndSilenceOnlyWaits) {
  Recorded r;
  auto speaker = Speaker(r, false);
  speaker.tone(750, 0.4);
  speaker.tone(0, 1.0);    // a rest
  speaker.tone(600, 0.0);  // nothing at all
  EXPECT_EQ(r.bytes, "\a");
  EXPECT_EQ(r.waits.size(), 2u);
}

}  // namespace
