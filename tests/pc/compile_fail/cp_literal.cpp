// Compiled by the build's checks only: a _cp literal with a character code
// page 437 lacks must not compile; the same file with a valid literal must.
#include "pc/cp437.h"

#ifdef LITERAL_IN_CP437
const std::string text = "Schließen ░▒▓"_cp;
#else
const std::string text = "10 €"_cp;
#endif
