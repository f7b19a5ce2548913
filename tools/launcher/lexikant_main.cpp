// lexikant: the trainer in the user's own installation.
#include "tools/launcher/commands.h"

int main(int argc, char** argv) { return launcher::RunLexikant({argv + 1, argv + argc}); }
