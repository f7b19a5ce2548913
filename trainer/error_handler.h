#pragma once
// The trainer's one handler for runtime errors and the places where its
// continuations land.
#include <functional>

#include "dos/runtime_error.h"

namespace trainer {

// Continuation "next pass of the main loop": thrown by the handler, caught by
// MainLoop, which closes what the abandoned feature left open.
struct ResumeMainLoop {};
// Continuation "end of the print run" / "back in the learn loop": thrown by
// PrinterStatement, caught by the learn print action and by PrintRange.
struct PrintAbandoned {};

// Shows the message of the error with its help topic and continues: returns
// when the failed statement is to be skipped (68), throws ResumeMainLoop, or
// ends the program through ShutDown.
void HandleRuntimeError(const dos::RuntimeError& error);

// Runs one printer statement under the handler: skipped after 68, run again
// after "Ja", PrintAbandoned otherwise.
void PrinterStatement(const std::function<void()>& statement);

}  // namespace trainer
