/*
 * Collects printed bytes in memory; a statement that fails is still counted but adds nothing to
 * `bytes`.
 */
#include "dos/printer.h"
#include "dos/runtime_error.h"

namespace dos {

void RecordingPrinter::print(std::string_view bytes) {
  ++statements;
  if (failAt > 0 && (statements == failAt || (failRepeat && statements > failAt))) {
    throw RuntimeError(failCode, "recording printer fails statement " + std::to_string(statements));
  }
  this->bytes += bytes;
}

}  // namespace dos
