// INSTALL: the installer on the real devices.
#include <iostream>

#include "installer/command_line.h"
#include "installer/install.h"
#include "tui/program_host.h"

int main(int argc, char** argv) {
  if (auto status = installer::AnswerCommandLine({argv + 1, argv + argc}, std::cout)) return *status;
  return tui::RunOnTerminal(argc, argv, "INSTALL", [] { return installer::RunInstaller(); });
}
