/*
 * Formats an integer with a leading sign column: 5 becomes " 5".
 */
#include "pc/number_text.h"

namespace pc {

std::string NumberText(long n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

}  // namespace pc
