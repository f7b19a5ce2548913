// LEXIKANT: the trainer on the real devices.
#include <iostream>

#include "trainer/command_line.h"
#include "trainer/speech.h"
#include "trainer/trainer.h"
#include "tui/program_host.h"

int main(int argc, char** argv) {
  if (auto status = trainer::AnswerCommandLine({argv + 1, argv + argc}, std::cout, std::cerr)) return *status;
  trainer::PrepareSpeech(std::cerr);
  return tui::RunOnTerminal(argc, argv, "Lexikant", [] { return trainer::RunTrainer(); });
}
