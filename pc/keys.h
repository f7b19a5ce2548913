#pragma once
// DOS key codes: scan code * 256 + character code, as the programs test them.
#include <cstdint>

namespace pc::key {

constexpr std::uint16_t Enter = 0x1C0D;
constexpr std::uint16_t Esc = 0x011B;
constexpr std::uint16_t Tab = 0x0F09;
constexpr std::uint16_t ShiftTab = 0x0F00;
constexpr std::uint16_t Backspace = 0x0E08;
constexpr std::uint16_t F1 = 0x3B00;
constexpr std::uint16_t F2 = 0x3C00;
constexpr std::uint16_t F3 = 0x3D00;
constexpr std::uint16_t F4 = 0x3E00;
constexpr std::uint16_t F5 = 0x3F00;
constexpr std::uint16_t F6 = 0x4000;
constexpr std::uint16_t F7 = 0x4100;
constexpr std::uint16_t F8 = 0x4200;
constexpr std::uint16_t F9 = 0x4300;
constexpr std::uint16_t F10 = 0x4400;
constexpr std::uint16_t AltF1 = 0x6800;
constexpr std::uint16_t Up = 0x4800;
constexpr std::uint16_t Down = 0x5000;
constexpr std::uint16_t Left = 0x4B00;
constexpr std::uint16_t Right = 0x4D00;
constexpr std::uint16_t PgUp = 0x4900;
constexpr std::uint16_t PgDn = 0x5100;
constexpr std::uint16_t Home = 0x4700;
constexpr std::uint16_t End = 0x4F00;
constexpr std::uint16_t Insert = 0x5200;
constexpr std::uint16_t Delete = 0x5300;
constexpr std::uint16_t CtrlPgUp = 0x8400;
constexpr std::uint16_t CtrlPgDn = 0x7600;
constexpr std::uint16_t CtrlHome = 0x7700;
constexpr std::uint16_t CtrlEnd = 0x7500;
constexpr std::uint16_t CtrlLeft = 0x7300;
constexpr std::uint16_t CtrlRight = 0x7400;
// A typed character that no cp437 byte and no plain equivalent can spell
// (no PC key has this code).
constexpr std::uint16_t Untypable = 0xFF00;

// Scan code of a letter or digit key on the PC keyboard (0 for other bytes).
constexpr std::uint8_t ScanCodeOf(char c) {
  constexpr std::uint8_t letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                        0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                        0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  if (c >= 'a' && c <= 'z') return letters[c - 'a'];
  if (c >= 'A' && c <= 'Z') return letters[c - 'A'];
  if (c >= '1' && c <= '9') return static_cast<std::uint8_t>(0x02 + (c - '1'));
  if (c == '0') return 0x0B;
  if (c == ' ') return 0x39;
  return 0;
}

// Alt with a letter or digit: the key's scan code, character 0 (Alt+digit
// keys have scan codes 0x78..0x81 on the PC).
constexpr std::uint16_t Alt(char c) {
  if (c >= '1' && c <= '9') return static_cast<std::uint16_t>((0x78 + (c - '1')) << 8);
  if (c == '0') return 0x8100;
  return static_cast<std::uint16_t>(ScanCodeOf(c) << 8);
}

// A typed character (cp437 byte) with its scan code where the PC has one.
constexpr std::uint16_t Char(unsigned char c) {
  return static_cast<std::uint16_t>((ScanCodeOf(static_cast<char>(c)) << 8) | c);
}

// The letter an Alt key code stands for, or 0.
char AltLetter(std::uint16_t code);

}  // namespace pc::key
