/*
 * Settles the command line first; the trainer takes the terminal only when that gives no exit
 * status.
 */
#include "trainer/run_program.h"

#include <iostream>

#include "trainer/command_line.h"
#include "trainer/speech.h"
#include "trainer/trainer.h"
#include "tui/program_host.h"

namespace trainer {

int RunProgram(int argc, char** argv) {
  // Skips argv[0], so argc must be at least 1.
  if (auto status = AnswerCommandLine({argv + 1, argv + argc}, std::cout, std::cerr)) return *status;
  PrepareSpeech(std::cerr);
  return tui::RunOnTerminal(argc, argv, "Lexikant", [] { return RunTrainer(); });
}

}  // namespace trainer
