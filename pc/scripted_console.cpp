#include "scripted_console.h"

#include "key_decoder.h"
#include "keys.h"

namespace pc {

// A program that polls with a timeout in a loop would spin forever on an empty
// script; after this many empty polls in a row it is treated as waiting.
constexpr int MaxIdlePolls = 10000;

void ScriptedConsole::present(const Screen& screen) {
  // Keep memory bounded in long scenarios: only distinct consecutive frames.
  if (frames.empty() || !(frames.back() == screen)) frames.push_back(screen);
}

std::optional<Event> ScriptedConsole::readEvent(int timeoutMs) {
  if (queue.empty()) {
    if (timeoutMs < 0 || ++idlePolls_ > MaxIdlePolls) throw ScriptExhausted();
    return std::nullopt;
  }
  idlePolls_ = 0;
  Event e = queue.front();
  queue.pop_front();
  return e;
}

void ScriptedConsole::type(std::string_view cp437) {
  for (unsigned char c : cp437) key(key::Char(c));
}

void ScriptedConsole::typeUtf8(std::string_view utf8) {
  KeyDecoder decoder;
  for (const Event& e : decoder.feed(utf8, 0)) queue.push_back(e);
}

void ScriptedConsole::click(int row1, int col1) {
  mouse(MouseAction::Press, row1, col1);
  mouse(MouseAction::Release, row1, col1);
}

}  // namespace pc
