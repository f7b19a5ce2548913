// Where the running program lies, as DOS paths.
#include "dos/program.h"
#include "tui/kit.h"

namespace tui {

std::string KIT_ExeDir() { return dos::ProgramDirectory(); }
std::string KIT_ExePath() { return dos::ProgramPath(); }

}  // namespace tui
