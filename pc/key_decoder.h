#pragma once
// Turns the bytes a terminal sends into the DOS key codes and mouse events the
// programs test. No I/O happens here: the caller passes the bytes it read and
// the time it read them, so every terminal's dialect can be checked with byte
// strings.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "event.h"

namespace pc {

class KeyDecoder {
 public:
  using Millis = std::int64_t;

  // An Esc followed by nothing for this long was the Esc key, not the start
  // of a sequence. Short enough not to be felt, long enough for a sequence
  // that arrives in two reads.
  static constexpr Millis EscTimeout = 40;

  // Bytes read at `now`. Returns the events they complete. A pending Esc or
  // sequence whose time ran out before these bytes came is resolved first.
  std::vector<Event> feed(std::string_view bytes, Millis now);

  // Resolves a pending Esc or cut-off sequence once its time has run out.
  std::vector<Event> expire(Millis now);

  // A sequence the terminal's description names for a key: it is read as
  // that key (a PC key code without modifiers), before the table of
  // dialects is asked. Only sequences of the ESC [ and ESC O forms count.
  void addKey(std::string_view sequence, std::uint16_t code);

  // Forgets what is half read; the named keys stay.
  void clear();

  // True while bytes wait for the rest of a sequence or character.
  bool pending() const { return state_ != State::Ground; }

  // Milliseconds until expire() would resolve the pending bytes (0 when it
  // would now); -1 when nothing is pending.
  int waitMs(Millis now) const;

 private:
  enum class State { Ground, Esc, Csi, Ss3, LinuxFn, X10Mouse, Utf8 };

  void byte(unsigned char b, std::vector<Event>& out);
  void ground(unsigned char b, std::vector<Event>& out);
  void plainByte(unsigned char b, bool alt, std::vector<Event>& out);
  void escByte(unsigned char b, std::vector<Event>& out);
  void csiByte(unsigned char b, std::vector<Event>& out);
  void ss3Byte(unsigned char b, std::vector<Event>& out);
  void utf8Byte(unsigned char b, std::vector<Event>& out);
  void finishCsi(char final, std::vector<Event>& out);
  void finishSs3(char final, std::vector<Event>& out);
  void finishX10Mouse(std::vector<Event>& out);
  void legacyMouse(int code, int x1, int y1, std::vector<Event>& out);
  void mouse(int code, int x1, int y1, bool release, std::vector<Event>& out);
  void startSequence(State s);
  void emitLeadingEsc(std::vector<Event>& out);
  void reset() { state_ = State::Ground; }
  // The key a named sequence stands for, taken with a pending Alt.
  bool namedKey(std::string_view sequence, std::vector<Event>& out);

  State state_ = State::Ground;
  Millis last_ = 0;
  // A second Esc before a sequence: Alt with that key (rxvt sends Alt+cursor
  // keys so), or two Esc presses when nothing follows.
  bool altPrefix_ = false;
  // Parameter and intermediate bytes of the sequence being read.
  std::string params_;
  std::string intermediates_;
  bool overlong_ = false;
  // Legacy mouse report: three raw bytes after ESC [ M.
  std::string x10_;
  // UTF-8 character being assembled.
  char32_t codePoint_ = 0;
  int utf8Left_ = 0;
  int utf8Length_ = 0;
  bool utf8Alt_ = false;
  // Button held for legacy reports, whose release does not name it.
  int heldButton_ = 0;
  std::vector<std::pair<std::string, std::uint16_t>> named_;
};

}  // namespace pc
