#pragma once
// The PC speaker on a terminal: each tone rings the terminal bell. The Linux
// console can set the bell's pitch and length, so there the tone keeps its
// frequency and duration; elsewhere only its duration is kept.
#include <functional>
#include <string>
#include <string_view>

#include "speaker.h"

namespace pc {

class TerminalConsole;

class TerminalSpeaker : public Speaker {
 public:
  using Writer = std::function<void(std::string_view)>;
  using Waiter = std::function<void(double seconds)>;

  // Rings through the console's terminal; the pitch is set when TERM says
  // it is the Linux console.
  explicit TerminalSpeaker(TerminalConsole& console);
  TerminalSpeaker(Writer write, Waiter wait, bool linuxConsole);

  // Rings, then waits the tone's length so that tones in a row stay apart.
  void tone(int hertz, double ticks) override;

 private:
  Writer write_;
  Waiter wait_;
  bool linuxConsole_;
};

// The bytes of one tone: on the Linux console pitch and length first, the
// bell, then the console's own bell settings back.
std::string BellBytes(int hertz, double ticks, bool linuxConsole);

}  // namespace pc
