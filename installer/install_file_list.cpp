#include "dos/files.h"
#include "dos/runtime_error.h"
#include "installer/install.h"
#include "pc/cp437.h"
#include "tui/kit.h"

namespace installer {

const std::vector<std::string> InstallFileList = {
    "LEXIKANT.ICO", "LEXIKANT.DOK", "LEXIKANT.HLP", "LX.HLP", "READ.ME",
    "INSTALL.EXE",  "VOKABEL.DAT",  "LEXIKANT.EXE", ListEnd,
};

// Every walk of the list uses the bare names, so the check looks at the
// current directory, which at this point is the one the program started in.
void CheckShippedFiles() {
  for (const std::string& name : InstallFileList) {
    if (name == ListEnd) break;
    std::int64_t length = 0;
    try {
      dos::ByteReader file(name);
      length = file.length();
    } catch (const dos::RuntimeError&) {
      ErrorBeep();
      tui::KIT_MsgBox("Es sind nicht alle Originaldateien vorhanden!",
                      DisplayName + "-Install verabschiedet sich...", '!');
      ProgramEnd(1);
    }
    State().RequiredBytes += length;
  }
}

}  // namespace installer
