#pragma once
// Names as DOS sees them (code page 437, compared without regard to case)
// against names as the host stores them (UTF-8 bytes).
#include <string>
#include <string_view>

namespace dos {

// DOS's upper-case rule: a to z and the lower-case letters of code page 437
// that have an upper-case twin in it.
char DosUpperChar(char c);
std::string DosUpper(std::string_view cp437);

// A DOS name as the host name to create: each byte as its UTF-8 glyph.
std::string HostNameOf(std::string_view dosName);
// A host name as DOS shows it; bytes that are not UTF-8 or have no code page
// 437 character stay as they are.
std::string DosNameOf(std::string_view hostName);

// True when the host name is the same DOS name, ignoring case.
bool SameDosName(std::string_view hostName, std::string_view dosName);

// False for a name DOS will not give a new file or directory: a device name
// (CON, PRN, AUX, NUL, COM1 to COM4, LPT1 to LPT3, with any extension), or a
// name holding * ? " < > | : or a control character.
bool DosAllowsName(std::string_view name);

}  // namespace dos
