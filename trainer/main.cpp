// LEXIKANT: the trainer on the real devices.
#include "trainer/run_program.h"

int main(int argc, char** argv) { return trainer::RunProgram(argc, argv); }
