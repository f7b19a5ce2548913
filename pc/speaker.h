#pragma once
// The PC speaker: a tone of a frequency for a number of clock ticks.
#include <vector>

namespace pc {

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void tone(int hertz, double ticks) = 0;
};

struct Tone {
  int hertz;
  double ticks;
  friend bool operator==(const Tone&, const Tone&) = default;
};

// Test speaker: remembers every tone.
class RecordingSpeaker : public Speaker {
 public:
  void tone(int hertz, double ticks) override { tones.push_back({hertz, ticks}); }
  std::vector<Tone> tones;
};

}  // namespace pc
