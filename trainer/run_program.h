#pragma once
// The whole trainer program as its main() runs it, so that the `lexikant`
// command can run the trainer of its own build in its own process.
namespace trainer {

// argv[0] names the program file; returns the exit status.
int RunProgram(int argc, char** argv);

}  // namespace trainer
