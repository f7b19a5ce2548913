// INSTALL: the installer on the real devices.
#include "installer/install.h"
#include "tui/program_host.h"

int main(int argc, char** argv) {
  return tui::RunOnTerminal(argc, argv, "INSTALL", [] { return installer::RunInstaller(); });
}
