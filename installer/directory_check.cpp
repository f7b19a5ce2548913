#include "dos/drives.h"
#include "dos/files.h"
#include "dos/runtime_error.h"
#include "installer/colors.h"
#include "installer/install.h"
#include "installer/install_error_handler.h"
#include "pc/cp437.h"
#include "pc/upper_case.h"
#include "tui/dialog_loop.h"
#include "tui/kit.h"

namespace installer {

namespace {

std::string WithoutTrailingBackslash(std::string path) {
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}

std::string CurrentDirectoryOfCurrentDrive() {
  const char drive = dos::CurrentDrive();
  return std::string(1, drive) + ":" + dos::CurrentDirectory(drive);
}

// Copying into the directory the files come from would empty each file as it
// is opened for writing. Besides the plain comparison of the names, the two
// directories themselves are compared on the host, which also catches "..",
// letters of another case, symbolic links and two drives that reach the same
// directory.
bool SameAsCurrentDirectory(const std::string& target) {
  const std::string current = CurrentDirectoryOfCurrentDrive();
  if (UpperCase(current) + "\\" == UpperCase(target)) return true;
  try {
    return dos::SameFile(current, WithoutTrailingBackslash(target));
  } catch (const dos::RuntimeError&) {
    return false;  // a target that cannot be resolved does not exist yet
  }
}

// A directory exists when it can be made current; the drive's current
// directory is put back afterwards.
bool DirectoryExists(const std::string& path) {
  const char drive = path[0];
  const std::string saved = std::string(1, drive) + ":" + dos::CurrentDirectory(drive);
  try {
    dos::ChangeDirectory(path);
  } catch (const dos::RuntimeError& error) {
    if (error.code() == dos::err::PathNotFound || error.code() == dos::err::FileNotFound) return false;
    throw;
  }
  dos::ChangeDirectory(saved);
  return true;
}

// A name made of nothing but separators, "." and ".." (a lone \, .., NEU\..)
// leads back to the drive's root, which is refused just like an empty name.
bool LeadsToTheRoot(const std::string& target) {
  try {
    return dos::FullDosPath(target).size() <= 3;
  } catch (const dos::RuntimeError&) {
    return false;
  }
}

void ShowInfo(const std::string& line1, const std::string& line2) {
  ErrorBeep();
  tui::KIT_MsgBox(line1, line2, 'i');
}

// The target path of the name typed, or empty after telling the user why the
// name is refused.
std::string CheckedTarget(const InstallState& state) {
  std::string name = UpperCase(state.TargetDir);
  if (name.empty() || LeadsToTheRoot(state.TargetDrive + "\\" + name)) {
    ShowInfo("Richte grundsätzlich in KEIN Hauptverzeichnis ein!"_cp,
             "Geben Sie einen Verzeichnisnamen ein.");
    return {};
  }
  if (name.back() != '\\') name += '\\';
  std::string target = state.TargetDrive + "\\" + name;
  if (Attempt([&] { return SameAsCurrentDirectory(target); })) {
    ShowInfo(DisplayName + " kann sich nicht in das selbe Verzeichnis kopieren!",
             "Geben Sie einen neuen Verzeichnisnamen ein.");
    return {};
  }
  return target;
}

}  // namespace

std::string UpperCase(std::string_view text) { return pc::UpperCase437(text); }

void DirectoryDialog() {
  InstallState& state = State();
  for (;;) {  // each pass builds the dialog anew, showing the text last typed
    int row = 0, col = 0;
    tui::KIT_WinOpen(row, col, 11, 40, " Verzeichnis ", tui::KIT_DialogColors().frameStyle);
    tui::KIT_SetColor(color::DialogText);
    tui::KIT_Text(3, 1, state.TargetDrive + "\\");
    const int directoryLine =
        tui::KIT_InputLine(2, 1, "^Einrichten im Verzeichnis:", 3, 4, 33, state.TargetDir);
    const int okButton = tui::KIT_Button(8, 4, "    ^OK     ");
    const int cancelButton = tui::KIT_Button(8, 23, " ^Abbrechen ");
    SetStatus(" ");
    tui::KIT_DialogPrep();
    std::string target;
    tui::KIT_DialogLoop(CancellableStep(cancelButton, [&](int control) {
      if (control != directoryLine && control != okButton) return tui::DialogStep::Stay;
      target = CheckedTarget(state);
      return tui::DialogStep::Leave;
    }));
    tui::KIT_WinClose();
    if (!target.empty()) {
      state.TargetPath = target;
      return;
    }
  }
}

// Every level of the path that is missing is made, from the drive's root on:
// for C:\A\B\ first C:\A, then C:\A\B.
void CreateTargetPath() {
  const std::string& path = State().TargetPath;
  for (std::size_t i = 4; i <= path.size(); ++i) {
    if (path[i - 1] != '\\') continue;
    const std::string level = WithoutTrailingBackslash(path.substr(0, i - 1));
    if (!Attempt([&] { return DirectoryExists(level); })) Attempt([&] { dos::MakeDirectory(level); });
  }
}

}  // namespace installer
