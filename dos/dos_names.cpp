#include "dos/dos_names.h"

#include "pc/cp437.h"

namespace dos {

namespace {

struct CasePair {
  unsigned char lower, upper;
};

// ä ö ü é ñ å ç and æ: the lower-case letters of code page 437 whose
// upper-case form is in the code page as well.
constexpr CasePair Cp437Pairs[] = {
    {0x84, 0x8E}, {0x94, 0x99}, {0x81, 0x9A}, {0x82, 0x90},
    {0xA4, 0xA5}, {0x86, 0x8F}, {0x87, 0x80}, {0x91, 0x92},
};

}  // namespace

char DosUpperChar(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 'a' + 'A');
  for (const CasePair& pair : Cp437Pairs) {
    if (pair.lower == byte) return static_cast<char>(pair.upper);
  }
  return c;
}

std::string DosUpper(std::string_view cp437) {
  std::string out(cp437);
  for (char& c : out) c = DosUpperChar(c);
  return out;
}

std::string HostNameOf(std::string_view dosName) { return pc::Cp437ToUtf8Glyphs(dosName); }

std::string DosNameOf(std::string_view hostName) {
  if (auto converted = pc::Utf8ToCp437(hostName)) return *converted;
  return std::string(hostName);
}

bool SameDosName(std::string_view hostName, std::string_view dosName) {
  return DosUpper(DosNameOf(hostName)) == DosUpper(dosName);
}

}  // namespace dos
