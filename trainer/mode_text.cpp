// The mode part of the status line, shared by the main loop and the list.
#include "trainer/trainer.h"

namespace trainer {

std::string ModeText() {
  return State().Direction == vocab::GermanToForeign ? "Modus: D/F  Vokabelblock:"
                                                     : "Modus: F/D  Vokabelblock:";
}

}  // namespace trainer
