// Placeholder until the error handler is written: every runtime error ends
// the program with the terminal restored.
#include "trainer/error_handler.h"

#include "trainer/trainer.h"

namespace trainer {

void HandleRuntimeError(const dos::RuntimeError&) { ShutDown(); }

void PrinterStatement(const std::function<void()>& statement) {
  try {
    statement();
  } catch (const dos::RuntimeError& error) {
    HandleRuntimeError(error);
  }
}

}  // namespace trainer
