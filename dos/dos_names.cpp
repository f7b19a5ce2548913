#include "dos/dos_names.h"

#include "pc/cp437.h"
#include "pc/upper_case.h"

namespace dos {

namespace {

// File names fold æ as well, as DOS does; the programs' own rule does not.
constexpr unsigned char SmallAe = 0x91;
constexpr unsigned char CapitalAe = 0x92;

constexpr std::string_view DeviceNames[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2",
                                            "COM3", "COM4", "LPT1", "LPT2", "LPT3"};
constexpr std::string_view ForbiddenCharacters = "*?\"<>|:";

// DOS finds its devices in every directory and under any extension, and it
// drops the blanks that end a name's base, so "con .txt" is the console too.
bool IsDeviceName(std::string_view name) {
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  for (std::string_view device : DeviceNames) {
    if (DosUpper(base) == device) return true;
  }
  return false;
}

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

bool DosAllowsName(std::string_view name) {
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || ForbiddenCharacters.find(c) != std::string_view::npos)
      return false;
  }
  return !IsDeviceName(name);
}

}  // namespace dos
