#pragma once
// The running program, the command interpreter and program replacement.
#include <string>
#include <string_view>
#include <vector>

namespace pc {
class Console;
}

namespace dos {

// Remembers argv; the command tail is the arguments joined by single blanks,
// with one leading blank as DOS delivers it when there are any.
void SetCommandLine(int argc, char** argv);
std::string CommandLine();

// The program file as a DOS path ("C:\LEXIKANT\LEXIKANT.EXE") and its
// directory with the trailing backslash. Found from /proc/self/exe.
std::string ProgramPath();
std::string ProgramDirectory();
// Host path of the program file.
std::string ProgramHostPath();
// Tests run the programs in process: the program file is then taken to be
// this DOS path (empty restores /proc/self/exe).
void SetProgramPath(std::string_view dosPath);
// A command that runs the program in its own process, in place of starting
// the program's file: the program then is this host file, found on the
// drives as an exec of it would be (empty restores /proc/self/exe).
void SetProgramHostPath(std::string_view hostPath);

// The console to hand over to children and to restore before an exec.
void SetConsole(pc::Console* console);

// Runs the command interpreter with "/C" and the command line and waits.
// COMSPEC when set (its command line passed as one argument, never through a
// shell); otherwise the built-in interpreter: a batch file runs line by line
// (echo, prompt, command.com, rd), a single command runs as such.
// RuntimeError when the interpreter cannot be started.
int RunCommandInterpreter(std::string_view commandLine);

// Replaces the running program by another (DOS path), the terminal restored
// first. Returns only by throwing RuntimeError when the exec fails.
void ReplaceProgram(std::string_view dosPath, const std::vector<std::string>& args = {});

}  // namespace dos
