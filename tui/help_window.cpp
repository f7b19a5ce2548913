// Placeholder until the help window is written: checks the file's signature
// and otherwise shows nothing.
#include <string>

#include "dos/files.h"
#include "tui/kit.h"

namespace tui {

void KIT_Help(std::string_view helpFile, std::string_view /*topic*/) {
  bool valid = false;
  try {
    dos::ByteReader reader(helpFile);
    valid = reader.read(4) == std::string("\x6B\x78\xFE\x73", 4);
  } catch (...) {
  }
  if (!valid) KIT_MsgBox("Ungültige Hilfe-Datei"_cp, "", '!');
}

}  // namespace tui
