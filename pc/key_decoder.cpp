#include "key_decoder.h"

#include <algorithm>
#include <optional>

#include "composition.h"
#include "cp437.h"
#include "keys.h"
#include "plain_equivalents.h"

namespace pc {
namespace {

// Modifier bits as the xterm modifier parameter carries them (value - 1).
constexpr unsigned ModShift = 1, ModAlt = 2, ModCtrl = 4, ModMeta = 8;

// What the PC keyboard delivers for a key alone and with Shift, Ctrl or Alt.
// The BIOS looks at Alt first, then Ctrl, then Shift.
struct PcKey {
  std::uint16_t plain, shift, ctrl, alt;
};

constexpr PcKey KeyUp{key::Up, key::Up, 0x8D00, 0x9800};
constexpr PcKey KeyDown{key::Down, key::Down, 0x9100, 0xA000};
constexpr PcKey KeyLeft{key::Left, key::Left, key::CtrlLeft, 0x9B00};
constexpr PcKey KeyRight{key::Right, key::Right, key::CtrlRight, 0x9D00};
constexpr PcKey KeyHome{key::Home, key::Home, key::CtrlHome, 0x9700};
constexpr PcKey KeyEnd{key::End, key::End, key::CtrlEnd, 0x9F00};
constexpr PcKey KeyPgUp{key::PgUp, key::PgUp, key::CtrlPgUp, 0x9900};
constexpr PcKey KeyPgDn{key::PgDn, key::PgDn, key::CtrlPgDn, 0xA100};
constexpr PcKey KeyInsert{key::Insert, key::Insert, 0x9200, 0xA200};
constexpr PcKey KeyDelete{key::Delete, key::Delete, 0x9300, 0xA300};
constexpr PcKey KeyEnter{key::Enter, key::Enter, 0x1C0A, 0x1C00};
constexpr PcKey KeyTab{key::Tab, key::ShiftTab, 0x9400, 0xA500};
constexpr PcKey KeyBackspace{key::Backspace, key::Backspace, 0x0E7F, 0x0E00};
constexpr PcKey KeyBackTab{key::ShiftTab, key::ShiftTab, key::ShiftTab, key::ShiftTab};

// F1..F10 have their shifted, Ctrl and Alt codes in runs of ten; F11 and F12
// came later and sit elsewhere.
constexpr PcKey FunctionKey(int n) {
  if (n == 11) return {0x8500, 0x8700, 0x8900, 0x8B00};
  if (n == 12) return {0x8600, 0x8800, 0x8A00, 0x8C00};
  const auto code = [n](int first) { return static_cast<std::uint16_t>((first + n - 1) << 8); };
  return {code(0x3B), code(0x54), code(0x5E), code(0x68)};
}

// A key that types a character, with or without modifiers.
constexpr PcKey Typed(char c) {
  const std::uint16_t code = key::Char(static_cast<unsigned char>(c));
  return {code, code, code, code};
}

// How a terminal spells a key. One table holds every dialect.
enum class Form { CsiFinal, CsiNumber, Ss3Final, LinuxFn };

struct Spelling {
  Form form;
  int value;  // final byte, or the number before '~'
  PcKey key;
  unsigned implied;  // modifiers the spelling itself stands for
};

constexpr Spelling Spellings[] = {
    // Cursor block, both forms; rxvt marks Shift and Ctrl by lower case.
    {Form::CsiFinal, 'A', KeyUp, 0},
    {Form::Ss3Final, 'A', KeyUp, 0},
    {Form::CsiFinal, 'B', KeyDown, 0},
    {Form::Ss3Final, 'B', KeyDown, 0},
    {Form::CsiFinal, 'C', KeyRight, 0},
    {Form::Ss3Final, 'C', KeyRight, 0},
    {Form::CsiFinal, 'D', KeyLeft, 0},
    {Form::Ss3Final, 'D', KeyLeft, 0},
    {Form::CsiFinal, 'a', KeyUp, ModShift},
    {Form::Ss3Final, 'a', KeyUp, ModCtrl},
    {Form::CsiFinal, 'b', KeyDown, ModShift},
    {Form::Ss3Final, 'b', KeyDown, ModCtrl},
    {Form::CsiFinal, 'c', KeyRight, ModShift},
    {Form::Ss3Final, 'c', KeyRight, ModCtrl},
    {Form::CsiFinal, 'd', KeyLeft, ModShift},
    {Form::Ss3Final, 'd', KeyLeft, ModCtrl},
    // Home and End in all their spellings.
    {Form::CsiFinal, 'H', KeyHome, 0},
    {Form::Ss3Final, 'H', KeyHome, 0},
    {Form::CsiFinal, 'F', KeyEnd, 0},
    {Form::Ss3Final, 'F', KeyEnd, 0},
    {Form::CsiNumber, 1, KeyHome, 0},
    {Form::CsiNumber, 7, KeyHome, 0},
    {Form::CsiNumber, 4, KeyEnd, 0},
    {Form::CsiNumber, 8, KeyEnd, 0},
    {Form::CsiNumber, 2, KeyInsert, 0},
    {Form::CsiNumber, 3, KeyDelete, 0},
    {Form::CsiNumber, 5, KeyPgUp, 0},
    {Form::CsiNumber, 6, KeyPgDn, 0},
    {Form::CsiFinal, 'Z', KeyBackTab, 0},
    {Form::Ss3Final, 'M', KeyEnter, 0},  // keypad Enter in application mode
    // Function keys: SS3 P..S (xterm, VTE), CSI 1;m P..S with modifiers,
    // ESC [[A..E (Linux console), CSI 11~..15~ (rxvt), CSI 15~.. (the rest).
    {Form::Ss3Final, 'P', FunctionKey(1), 0},
    {Form::CsiFinal, 'P', FunctionKey(1), 0},
    {Form::Ss3Final, 'Q', FunctionKey(2), 0},
    {Form::CsiFinal, 'Q', FunctionKey(2), 0},
    {Form::Ss3Final, 'R', FunctionKey(3), 0},
    {Form::CsiFinal, 'R', FunctionKey(3), 0},
    {Form::Ss3Final, 'S', FunctionKey(4), 0},
    {Form::CsiFinal, 'S', FunctionKey(4), 0},
    {Form::LinuxFn, 'A', FunctionKey(1), 0},
    {Form::LinuxFn, 'B', FunctionKey(2), 0},
    {Form::LinuxFn, 'C', FunctionKey(3), 0},
    {Form::LinuxFn, 'D', FunctionKey(4), 0},
    {Form::LinuxFn, 'E', FunctionKey(5), 0},
    {Form::CsiNumber, 11, FunctionKey(1), 0},
    {Form::CsiNumber, 12, FunctionKey(2), 0},
    {Form::CsiNumber, 13, FunctionKey(3), 0},
    {Form::CsiNumber, 14, FunctionKey(4), 0},
    {Form::CsiNumber, 15, FunctionKey(5), 0},
    {Form::CsiNumber, 17, FunctionKey(6), 0},
    {Form::CsiNumber, 18, FunctionKey(7), 0},
    {Form::CsiNumber, 19, FunctionKey(8), 0},
    {Form::CsiNumber, 20, FunctionKey(9), 0},
    {Form::CsiNumber, 21, FunctionKey(10), 0},
    {Form::CsiNumber, 23, FunctionKey(11), 0},
    {Form::CsiNumber, 24, FunctionKey(12), 0},
    // The numeric keypad in application mode, which keypad transmit turns on.
    {Form::Ss3Final, 'p', Typed('0'), 0},
    {Form::Ss3Final, 'q', Typed('1'), 0},
    {Form::Ss3Final, 'r', Typed('2'), 0},
    {Form::Ss3Final, 's', Typed('3'), 0},
    {Form::Ss3Final, 't', Typed('4'), 0},
    {Form::Ss3Final, 'u', Typed('5'), 0},
    {Form::Ss3Final, 'v', Typed('6'), 0},
    {Form::Ss3Final, 'w', Typed('7'), 0},
    {Form::Ss3Final, 'x', Typed('8'), 0},
    {Form::Ss3Final, 'y', Typed('9'), 0},
    {Form::Ss3Final, 'j', Typed('*'), 0},
    {Form::Ss3Final, 'k', Typed('+'), 0},
    {Form::Ss3Final, 'l', Typed(','), 0},
    {Form::Ss3Final, 'm', Typed('-'), 0},
    {Form::Ss3Final, 'n', Typed('.'), 0},
    {Form::Ss3Final, 'o', Typed('/'), 0},
    {Form::Ss3Final, 'X', Typed('='), 0},
};

// The key of the table whose plain code is `code`.
std::optional<PcKey> KeyWithCode(std::uint16_t code) {
  for (const Spelling& s : Spellings)
    if (s.key.plain == code && s.implied == 0) return s.key;
  return std::nullopt;
}

std::optional<PcKey> Lookup(Form form, int value, unsigned& mods) {
  for (const Spelling& s : Spellings) {
    if (s.form == form && s.value == value) {
      mods |= s.implied;
      return s.key;
    }
  }
  return std::nullopt;
}

std::uint16_t WithModifiers(const PcKey& k, unsigned mods) {
  if (mods & (ModAlt | ModMeta)) return k.alt;
  if (mods & ModCtrl) return k.ctrl;
  if (mods & ModShift) return k.shift;
  return k.plain;
}

// Numeric parameters; empty ones read as -1 (the default). False for
// anything but digits and ';' (sub-parameters of newer protocols included).
bool SplitParams(std::string_view text, std::vector<int>& out) {
  out.clear();
  if (text.empty()) return true;
  int value = -1;
  for (char c : text) {
    if (c == ';') {
      out.push_back(value);
      value = -1;
    } else if (c >= '0' && c <= '9') {
      value = std::min((value < 0 ? 0 : value) * 10 + (c - '0'), 1000000);
    } else {
      return false;
    }
  }
  out.push_back(value);
  return true;
}

// The xterm modifier parameter: 1 + a mask of Shift, Alt, Ctrl, Meta.
unsigned ModifierMask(int param) { return param > 1 ? static_cast<unsigned>(param - 1) & 0x0F : 0; }

constexpr std::size_t MaxParamBytes = 32;

}  // namespace

std::vector<Event> KeyDecoder::feed(std::string_view bytes, Millis now) {
  std::vector<Event> out = expire(now);
  for (unsigned char b : bytes) byte(b, out);
  if (!bytes.empty()) last_ = now;
  return out;
}

int KeyDecoder::waitMs(Millis now) const {
  if (!pending()) return -1;
  const Millis left = last_ + EscTimeout - now;
  return left <= 0 ? 0 : static_cast<int>(left);
}

std::vector<Event> KeyDecoder::expire(Millis now) {
  std::vector<Event> out;
  if (!pending() || now - last_ < EscTimeout) return out;
  switch (state_) {
    case State::Esc:
      // Nothing followed: the Esc key itself (twice after a doubled Esc).
      emitLeadingEsc(out);
      out.push_back(Event::Key(key::Esc));
      break;
    case State::Ss3:
      // ESC O alone is Alt+O, which a meta-sends-escape terminal sends so.
      if (params_.empty()) {
        emitLeadingEsc(out);
        out.push_back(Event::Key(key::Alt('O')));
      }
      break;
    case State::Csi:
      if (params_.empty() && intermediates_.empty()) emitLeadingEsc(out);
      break;
    default:
      // A sequence or character cut off: swallowed whole.
      break;
  }
  altPrefix_ = false;
  reset();
  return out;
}

void KeyDecoder::addKey(std::string_view sequence, std::uint16_t code) {
  for (auto& [known, c] : named_) {
    if (known == sequence) {
      c = code;
      return;
    }
  }
  named_.emplace_back(std::string(sequence), code);
}

void KeyDecoder::clear() {
  auto named = std::move(named_);
  *this = KeyDecoder();
  named_ = std::move(named);
}

bool KeyDecoder::namedKey(std::string_view sequence, std::vector<Event>& out) {
  for (const auto& [known, code] : named_) {
    if (known != sequence) continue;
    const std::optional<PcKey> k = KeyWithCode(code);
    out.push_back(Event::Key(k ? WithModifiers(*k, altPrefix_ ? ModAlt : 0) : code));
    altPrefix_ = false;
    return true;
  }
  return false;
}

void KeyDecoder::emitLeadingEsc(std::vector<Event>& out) {
  if (altPrefix_) out.push_back(Event::Key(key::Esc));
  altPrefix_ = false;
}

void KeyDecoder::byte(unsigned char b, std::vector<Event>& out) {
  switch (state_) {
    case State::Ground: ground(b, out); break;
    case State::Esc: escByte(b, out); break;
    case State::Csi: csiByte(b, out); break;
    case State::Ss3: ss3Byte(b, out); break;
    case State::LinuxFn: {
      reset();
      if (b < 0x40 || b > 0x7E) {
        altPrefix_ = false;
        ground(b, out);
        break;
      }
      if (!named_.empty() && namedKey(std::string("\x1b[[") + static_cast<char>(b), out)) break;
      unsigned mods = altPrefix_ ? ModAlt : 0;
      altPrefix_ = false;
      if (auto k = Lookup(Form::LinuxFn, b, mods)) out.push_back(Event::Key(WithModifiers(*k, mods)));
      break;
    }
    case State::X10Mouse:
      x10_ += static_cast<char>(b);
      if (x10_.size() == 3) finishX10Mouse(out);
      break;
    case State::Utf8: utf8Byte(b, out); break;
  }
}

void KeyDecoder::ground(unsigned char b, std::vector<Event>& out) {
  if (b == 0x1B) {
    state_ = State::Esc;
    altPrefix_ = false;
  } else if (b >= 0x80) {
    utf8Alt_ = false;
    utf8Byte(b, out);
  } else {
    plainByte(b, false, out);
  }
}

// A single byte key: printable characters, the keys that send control
// characters, and Ctrl with a letter.
void KeyDecoder::plainByte(unsigned char b, bool alt, std::vector<Event>& out) {
  const unsigned mods = alt ? ModAlt : 0;
  if (b == '\r' || b == '\n') {
    out.push_back(Event::Key(WithModifiers(KeyEnter, mods)));
  } else if (b == '\t') {
    out.push_back(Event::Key(WithModifiers(KeyTab, mods)));
  } else if (b == 0x7F || b == 0x08) {
    out.push_back(Event::Key(WithModifiers(KeyBackspace, mods)));
  } else if (b >= 0x20 && b < 0x7F) {
    if (!alt) {
      out.push_back(Event::Key(key::Char(b)));
    } else if (const char c = static_cast<char>(b); key::ScanCodeOf(c) != 0 && c != ' ') {
      out.push_back(Event::Key(key::Alt(c)));
    }
  } else if (b >= 0x01 && b <= 0x1A && !alt) {
    // Ctrl+letter: the letter's scan code with the control character.
    out.push_back(
        Event::Key(static_cast<std::uint16_t>((key::ScanCodeOf(static_cast<char>('a' + b - 1)) << 8) | b)));
  }
  // NUL, the other control characters and Alt with them mean nothing here.
}

void KeyDecoder::startSequence(State s) {
  state_ = s;
  params_.clear();
  intermediates_.clear();
  overlong_ = false;
}

void KeyDecoder::escByte(unsigned char b, std::vector<Event>& out) {
  if (b == 0x1B) {
    // Three Esc in a row: the first was a key of its own.
    if (altPrefix_) out.push_back(Event::Key(key::Esc));
    altPrefix_ = true;
  } else if (b == '[') {
    startSequence(State::Csi);
  } else if (b == 'O') {
    startSequence(State::Ss3);
  } else if (b >= 0x80) {
    emitLeadingEsc(out);
    reset();
    utf8Alt_ = true;
    utf8Byte(b, out);
  } else if (b < 0x20 && !named_.empty() && namedKey(std::string("\x1b") + static_cast<char>(b), out)) {
    reset();
  } else {
    emitLeadingEsc(out);
    reset();
    plainByte(b, true, out);
  }
}

void KeyDecoder::csiByte(unsigned char b, std::vector<Event>& out) {
  if (params_.empty() && intermediates_.empty() && b == '[') {
    state_ = State::LinuxFn;
  } else if (b >= 0x30 && b <= 0x3F && intermediates_.empty()) {
    if (params_.size() < MaxParamBytes)
      params_ += static_cast<char>(b);
    else
      overlong_ = true;
  } else if (b == '$' && !params_.empty() && params_[0] >= '0' && params_[0] <= '9' &&
             intermediates_.empty()) {
    // rxvt ends Shift+key with '$' where others put an intermediate byte.
    finishCsi('$', out);
  } else if (b >= 0x20 && b <= 0x2F) {
    if (intermediates_.size() < MaxParamBytes)
      intermediates_ += static_cast<char>(b);
    else
      overlong_ = true;
  } else if (b >= 0x40 && b <= 0x7E) {
    finishCsi(static_cast<char>(b), out);
  } else {
    // Broken off by a byte that cannot be part of it: drop what came so far
    // and read the byte afresh.
    altPrefix_ = false;
    reset();
    ground(b, out);
  }
}

void KeyDecoder::ss3Byte(unsigned char b, std::vector<Event>& out) {
  if (b >= 0x30 && b <= 0x3F) {
    if (params_.size() < MaxParamBytes)
      params_ += static_cast<char>(b);
    else
      overlong_ = true;
  } else if (b >= 0x40 && b <= 0x7E) {
    finishSs3(static_cast<char>(b), out);
  } else {
    // ESC O and then a key of its own: that was Alt+O.
    if (params_.empty()) {
      emitLeadingEsc(out);
      out.push_back(Event::Key(key::Alt('O')));
    }
    altPrefix_ = false;
    reset();
    ground(b, out);
  }
}

void KeyDecoder::finishCsi(char final, std::vector<Event>& out) {
  if (!named_.empty() && !overlong_ && namedKey("\x1b[" + params_ + intermediates_ + final, out)) {
    reset();
    return;
  }
  unsigned mods = altPrefix_ ? ModAlt : 0;
  altPrefix_ = false;
  reset();
  if (overlong_ || !intermediates_.empty()) return;
  const char marker = !params_.empty() && params_[0] >= 0x3C ? static_cast<char>(params_[0]) : '\0';
  std::vector<int> p;
  if (!SplitParams(marker ? std::string_view(params_).substr(1) : std::string_view(params_), p)) return;
  const auto param = [&p](std::size_t i) { return i < p.size() ? p[i] : -1; };

  if (marker == '<') {
    if ((final == 'M' || final == 'm') && p.size() == 3)
      mouse(param(0), param(1), param(2), final == 'm', out);
    return;
  }
  if (marker) return;  // replies and reports we never asked for
  if (final == 'M') {
    if (p.empty()) {
      state_ = State::X10Mouse;
      x10_.clear();
    } else if (p.size() == 3) {
      legacyMouse(param(0) - 32, param(1), param(2), out);  // the legacy report in decimal
    }
    return;
  }

  std::optional<PcKey> k;
  if (final == '~' || final == '$' || final == '^' || final == '@') {
    if (p.empty() || p.size() > 2) return;
    if (final == '~')
      mods |= ModifierMask(param(1));
    else if (p.size() != 1)
      return;
    if (final == '$') mods |= ModShift;
    if (final == '^') mods |= ModCtrl;
    if (final == '@') mods |= ModCtrl | ModShift;
    k = Lookup(Form::CsiNumber, param(0), mods);
  } else {
    if (p.size() > 2 || (p.size() == 2 && param(0) > 1)) return;
    // F1..F4 in CSI form only with a modifier; bare CSI P.. means other
    // things and CSI r;c R is a cursor report.
    const bool functionFinal = final >= 'P' && final <= 'S';
    if (functionFinal && p.size() != 2) return;
    mods |= ModifierMask(param(1));
    k = Lookup(Form::CsiFinal, final, mods);
  }
  if (k) out.push_back(Event::Key(WithModifiers(*k, mods)));
}

void KeyDecoder::finishSs3(char final, std::vector<Event>& out) {
  if (!named_.empty() && !overlong_ && namedKey("\x1bO" + params_ + final, out)) {
    reset();
    return;
  }
  unsigned mods = altPrefix_ ? ModAlt : 0;
  altPrefix_ = false;
  reset();
  if (overlong_) return;
  std::vector<int> p;
  if (!SplitParams(params_, p) || p.size() > 2) return;
  if (!p.empty()) mods |= ModifierMask(p.back());  // ESC O 5 P and ESC O 1;5P
  if (auto k = Lookup(Form::Ss3Final, final, mods)) out.push_back(Event::Key(WithModifiers(*k, mods)));
}

void KeyDecoder::finishX10Mouse(std::vector<Event>& out) {
  reset();
  const auto at = [this](int i) { return static_cast<unsigned char>(x10_[i]) - 32; };
  legacyMouse(at(0), at(1), at(2), out);
}

// The legacy report has no release flag: button 3 means "released".
void KeyDecoder::legacyMouse(int code, int x1, int y1, std::vector<Event>& out) {
  if ((code & 0x43) == 3)
    mouse((code & ~3) | heldButton_, x1, y1, true, out);
  else
    mouse(code, x1, y1, false, out);
}

// One mouse report: the button code with its motion and wheel bits, the
// 1-based cell, and whether it tells of a release.
void KeyDecoder::mouse(int code, int x1, int y1, bool release, std::vector<Event>& out) {
  if (code < 0 || x1 < 1 || y1 < 1) return;
  const int row = y1 - 1, col = x1 - 1;
  const int button = code & 3;
  if (code & 128) return;  // buttons beyond the wheel
  if (code & 64) {
    // The wheel scrolls like the cursor keys.
    if (!release && button == 0) out.push_back(Event::Key(key::Up));
    if (!release && button == 1) out.push_back(Event::Key(key::Down));
    return;
  }
  if (button == 3) return;  // motion with no button held
  if (release) {
    out.push_back(Event::Mouse(MouseAction::Release, row, col, button));
  } else if (code & 32) {
    out.push_back(Event::Mouse(MouseAction::Drag, row, col, button));
  } else {
    heldButton_ = button;
    out.push_back(Event::Mouse(MouseAction::Press, row, col, button));
  }
}

void KeyDecoder::utf8Byte(unsigned char b, std::vector<Event>& out) {
  if (state_ != State::Utf8) {
    // Lead byte. C0, C1 and F5.. never start a valid character.
    if (b >= 0xC2 && b <= 0xDF) {
      utf8Length_ = 2;
      codePoint_ = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      utf8Length_ = 3;
      codePoint_ = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      utf8Length_ = 4;
      codePoint_ = b & 0x07;
    } else
      return;
    utf8Left_ = utf8Length_ - 1;
    state_ = State::Utf8;
    return;
  }
  if ((b & 0xC0) != 0x80) {
    // Cut short: the broken character is dropped, this byte read afresh.
    reset();
    ground(b, out);
    return;
  }
  codePoint_ = (codePoint_ << 6) | (b & 0x3F);
  if (--utf8Left_ > 0) return;
  reset();
  const char32_t cp = codePoint_;
  constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < Smallest[utf8Length_] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return;
  if (utf8Alt_) return;
  if (const std::optional<std::uint16_t> accent = CombiningAccentKey(cp)) {
    out.push_back(Event::Key(*accent));
    return;
  }
  // A character code page 437 lacks comes as its plain equivalent, typed
  // key by key; one with neither, or a control glyph, comes as a key of its
  // own, so that an input line can refuse it audibly instead of it vanishing.
  std::string bytes;
  const Cp437Spelling spelling = AppendCp437(cp, bytes);
  const bool controlGlyph = spelling == Cp437Spelling::Own && static_cast<unsigned char>(bytes[0]) < 0x80;
  if (spelling == Cp437Spelling::None || controlGlyph) {
    out.push_back(Event::Key(key::Untypable));
    return;
  }
  for (unsigned char c : bytes) out.push_back(Event::Key(key::Char(c)));
}

}  // namespace pc
