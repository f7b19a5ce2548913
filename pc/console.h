#pragma once
// What the programs see of the PC's screen and input devices.
#include <optional>

#include "event.h"
#include "screen.h"

namespace pc {

class Console {
 public:
  virtual ~Console() = default;

  // Shows the frame; only what changed since the last frame needs to go out.
  virtual void present(const Screen& screen) = 0;

  // Waits for the next event: timeoutMs < 0 waits without limit, otherwise
  // returns empty when nothing arrived in time.
  virtual std::optional<Event> readEvent(int timeoutMs) = 0;

  // Whether input is already there, so that a frame presented now would be
  // overtaken at once. Never waits.
  virtual bool inputWaiting() { return false; }

  // Around a child process that uses the terminal: give it back, take it again
  // (resume repaints the last frame).
  virtual void suspend() {}
  virtual void resume() {}

  // Final restore before the program ends or replaces itself; idempotent.
  virtual void restore() {}
};

}  // namespace pc
