// lexikant-install: the installer on the installed disk.
#include "tools/launcher/commands.h"

int main(int argc, char** argv) { return launcher::RunLexikantInstall({argv + 1, argv + argc}); }
