#pragma once
// One input event: a DOS key code or a mouse event at a cell.
#include <cstdint>

namespace pc {

enum class MouseAction { Press, Release, Drag };

struct MouseEvent {
  MouseAction action = MouseAction::Press;
  int button = 0;  // 0 left, 1 middle, 2 right
  int row = 0;     // 0-based cell position
  int col = 0;
  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

struct Event {
  enum class Kind { Key, Mouse };
  Kind kind = Kind::Key;
  std::uint16_t key = 0;
  MouseEvent mouse{};

  static Event Key(std::uint16_t code) { return Event{Kind::Key, code, {}}; }
  static Event Mouse(MouseAction action, int row, int col, int button = 0) {
    return Event{Kind::Mouse, 0, MouseEvent{action, button, row, col}};
  }
  bool isKey() const { return kind == Kind::Key; }
  bool isMouse() const { return kind == Kind::Mouse; }
  friend bool operator==(const Event&, const Event&) = default;
};

}  // namespace pc
