/*
 * Inverts Alt() by trying each capital and digit: 0x1E00 gives 'A'.
 */
#include "keys.h"

namespace pc::key {

char AltLetter(std::uint16_t code) {
  if ((code & 0xFF) != 0) return 0;
  for (char c = 'A'; c <= 'Z'; ++c)
    if (Alt(c) == code) return c;
  for (char c = '0'; c <= '9'; ++c)
    if (Alt(c) == code) return c;
  return 0;
}

}  // namespace pc::key
