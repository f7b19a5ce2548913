#include "dos/dos_names.h"

#include "pc/cp437.h"
#include "pc/upper_case.h"

namespace dos {

namespace {

// File names fold æ as well, as DOS does; the programs' own rule does not.
constexpr unsigned char SmallAe = 0x91;
constexpr unsigned char CapitalAe = 0x92;

}  // namespace

char DosUpperChar(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return static_cast<char>(byte == SmallAe ? CapitalAe : pc::UpperCase437(byte));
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
