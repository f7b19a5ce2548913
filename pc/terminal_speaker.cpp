/*
 * Turns a tone into terminal bell bytes, passes them to a writer, then blocks for the tone's
 * length. The console constructor delegates with a real writer, sleep and TERM check, so both
 * constructors feed the same tone() path.
 */
#include "terminal_speaker.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "clock.h"
#include "terminal_console.h"

namespace pc {
namespace {

// At least 1, so a very short tone never rounds down to length zero.
int ToneMilliseconds(double ticks) {
  return std::max(1, static_cast<int>(std::lround(ticks / TicksPerSecond * 1000.0)));
}

bool IsLinuxConsole() {
  const char* term = std::getenv("TERM");
  return term && std::string_view(term) == "linux";
}

}  // namespace

std::string BellBytes(int hertz, double ticks, bool linuxConsole) {
  if (hertz <= 0 || ticks <= 0) return {};
  if (!linuxConsole) return "\a";
  // 5 Hz is sent as 21, 40000 Hz as 32767.
  const int pitch = std::clamp(hertz, 21, 32767);
  // Without a value the console takes its default pitch and length again.
  return "\x1b[10;" + std::to_string(pitch) + "]\x1b[11;" +
         std::to_string(std::min(ToneMilliseconds(ticks), 2000)) + "]\a\x1b[10]\x1b[11]";
}

// The writer keeps a reference, so the console must outlive the speaker.
TerminalSpeaker::TerminalSpeaker(TerminalConsole& console)
    : TerminalSpeaker(
          [&console](std::string_view bytes) { console.writeRaw(bytes); },
          [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); },
          IsLinuxConsole()) {}

TerminalSpeaker::TerminalSpeaker(Writer write, Waiter wait, bool linuxConsole)
    : write_(std::move(write)), wait_(std::move(wait)), linuxConsole_(linuxConsole) {}

void TerminalSpeaker::tone(int hertz, double ticks) {
  if (ticks <= 0) return;
  const std::string bytes = BellBytes(hertz, ticks, linuxConsole_);
  // A pitch of zero or below sends nothing but still waits, as a rest.
  if (!bytes.empty()) write_(bytes);
  wait_(ticks / TicksPerSecond);
}

}  // namespace pc
