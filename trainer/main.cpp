// LEXIKANT: the trainer on the real devices.
#include "trainer/trainer.h"
#include "tui/program_host.h"

int main(int argc, char** argv) {
  return tui::RunOnTerminal(argc, argv, "Lexikant", [] { return trainer::RunTrainer(); });
}
