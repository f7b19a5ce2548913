#pragma once
// Console for tests: events come from a queue the test fills, every frame
// presented is kept. Waiting on an empty queue throws ScriptExhausted, so a
// scenario that expects more input than it was given ends instead of hanging.
#include <deque>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console.h"

namespace pc {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("scripted console: program waits for input, script is empty") {}
};

class ScriptedConsole : public Console {
 public:
  void present(const Screen& screen) override;
  std::optional<Event> readEvent(int timeoutMs) override;
  // Inside a burst (below) the rest of it is already there.
  bool inputWaiting() override { return !queue.empty() && queue.size() < typedAhead; }
  void suspend() override { ++suspends; }
  void resume() override { ++resumes; }
  void restore() override { ++restores; }

  void key(std::uint16_t code) { queue.push_back(Event::Key(code)); }
  // Each byte typed as a character key (cp437).
  void type(std::string_view cp437);
  // UTF-8 as a terminal sends it, through the key decoder of the real console.
  void typeUtf8(std::string_view utf8);
  // A left click: press and release at a 1-based screen position.
  void click(int row1, int col1);
  void mouse(MouseAction action, int row1, int col1) {
    queue.push_back(Event::Mouse(action, row1 - 1, col1 - 1));
  }

  // The last frame presented (an empty screen before the first).
  const Screen& screen() const { return frames.empty() ? blank_ : frames.back(); }

  std::deque<Event> queue;
  // The last typedAhead events of the queue are one burst, sent all at once
  // when the program has shown its screen: once it has read the first, the
  // others are waiting while it draws. Every other event comes as if typed
  // after the program showed what the one before it did.
  std::size_t typedAhead = 0;
  std::vector<Screen> frames;
  int suspends = 0, resumes = 0, restores = 0;

 private:
  Screen blank_;
  int idlePolls_ = 0;
};

}  // namespace pc
