#pragma once
// The installer's one handler for runtime errors. It shows the message and
// then either returns (the failed operation is to be repeated) or throws one
// of the continuations below, each caught at its landing place in the flow.
#include <type_traits>

#include "dos/runtime_error.h"

namespace installer {

// Back to the final menu's dialog loop (caught by FinalMenu).
struct BackToFinalMenu {};
// The drive step from the detection on (caught by the install flow).
struct BackToDriveDetection {};
// The drive dialog with the drives found before (caught by the install flow).
struct BackToDriveDialog {};

// Returns only when the user wants the failed operation repeated; otherwise
// throws a continuation or ends the program.
void InstallErrorHandler(const dos::RuntimeError& error);

// Runs one operation under the handler, again and again while the handler
// asks for a repeat. Every file, drive and printer call goes through here.
template <class Operation>
auto Attempt(Operation&& operation) -> std::invoke_result_t<Operation&> {
  for (;;) {
    try {
      return operation();
    } catch (const dos::RuntimeError& error) {
      InstallErrorHandler(error);
    }
  }
}

}  // namespace installer
