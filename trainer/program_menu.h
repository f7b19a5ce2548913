#pragma once
// The trainer's own menu "Programm" and what start-up shares with it.
#include <string>

#include "pc/cp437.h"

namespace trainer {

// The program name and version: the menu bar's title, the Info box's first
// line and the DOS shell's prompt.
inline const std::string ProgramTitle = "Lexikant 2.2";

void InfoBox();       // info_box.cpp
void RunDosShell();   // dos_shell.cpp
void ExitQuestion();  // shutdown.cpp

// The start-up steps before the main loop (startup.cpp).
void StartUp();
// The start-up check of the program file; warns when it fails (startup.cpp).
void CheckProgramFile();

}  // namespace trainer
