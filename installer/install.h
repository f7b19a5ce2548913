#pragma once
// The installer program: its entry, the state its steps share, the file list,
// the common ways out and the steps of installing and uninstalling.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tui/dialog_loop.h"

namespace dos {
class HeldWriterLock;
}

namespace installer {

// ---- Names and fixed values ----------------------------------------------

inline const std::string DisplayName = "Lexikant";
inline const std::string ProgramBase = "LEXIKANT";
inline const std::string ReadMeFile = "read.me";
inline const std::string ManualFile = "lexikant.dok";
inline const std::string ListEnd = "ENDE";
// The trainer's words, which a running trainer holds locked.
inline const std::string VocabularyName = "VOKABEL.DAT";

// The shipped files in the order every walk visits them, ended by ListEnd.
extern const std::vector<std::string> InstallFileList;

// ---- State of one run ------------------------------------------------------

// Where a failure happens decides where the error handler can go on.
enum class Phase { StartUp, Installing, FinalMenu, Uninstalling };

// Frame of the read-me panel; a drag changes row and col.
struct ViewerGeometry {
  int row, col, height, width, shadow;
};

constexpr int ReadMeCapacity = 501;

// Where the copy run stands, for its two progress bars.
struct CopyProgress {
  std::int64_t FileBytesDone = 0;
  std::int64_t TotalBytesDone = 0;
  std::int64_t CurrentFileLength = 0;
};

// Everything the installer keeps for one run; RunInstaller resets it as one.
struct InstallState {
  // Byte counts are 64 bits wide so that large disks compare correctly.
  std::int64_t RequiredBytes = 0;
  std::string TargetDrive;  // "C:" once the drive dialog chose one
  std::string TargetDir = ProgramBase;
  std::string TargetPath;  // drive, "\", upper-cased directory, "\"
  std::vector<std::string> DriveList;
  Phase phase = Phase::StartUp;
  std::vector<std::string> ReadMeLines = std::vector<std::string>(ReadMeCapacity);
  ViewerGeometry ReadMeWindowed{3, 6, 19, 70, 2};
  ViewerGeometry ReadMeFullScreen{1, 1, 24, 80, 0};
  bool ReadMeFullScreenInUse = true;
  CopyProgress Copy;
};

InstallState& State();

// ---- Entry and ways out -------------------------------------------------------

// Thrown by ProgramEnd and by the end of an uninstall, caught by RunInstaller,
// so the program leaves through one door (and tests run it in process).
struct ProgramEnded {
  int status = 0;
};

// Runs the installer on the command line remembered by dos::SetCommandLine.
// Expects the toolkit to be initialised. Returns the exit status.
int RunInstaller();

// Mouse pointer off, screen cleared, program over.
[[noreturn]] void ProgramEnd(int status = 0);
// 750 Hz, then 600 Hz: played before every message box.
void ErrorBeep();
// Asks whether to abandon the installation; ends the program on "Ja".
void ConfirmCancel();
// The rules of a step the user may abandon: Esc and `cancelButton` ask
// (ConfirmCancel) and the step stays on "Nein"; every other control goes to
// `onEnter`.
tui::DialogRules CancellableStep(int cancelButton, std::function<tui::DialogStep(int control)> onEnter);
// Sets the hint of the bottom line for the next dialog.
void SetStatus(std::string_view text);
// Opens the centred 50-column window of the welcome, final and uninstall
// dialogs, grey inside with the white band over rows 3 to 11. The toolkit
// writes a dragged position back into row and col while the window is open,
// so they must live as long as the window.
void OpenBandedWindow(int& row, int& col, int height, const std::string& title);
// Text inside that band goes through tui::KIT_WinPutText.
// Upper case for directory names: a-z and the code page's accented letters.
std::string UpperCase(std::string_view text);
// "###%": nearest whole number right-aligned in three places, then "%".
std::string PercentText(double percent);

// ---- Steps ------------------------------------------------------------------------

// Every listed file present in the current directory; sums their lengths.
void CheckShippedFiles();
// True when the command line, after leading blanks, is exactly "-".
bool UninstallRequested(std::string_view commandTail);
void WelcomeDialog();
void DetectDrives();
void DriveDialog();
void DirectoryDialog();
void CreateTargetPath();
constexpr std::size_t CopyChunkSize = 4096;
// How a file of this length is read: `chunks` pieces of CopyChunkSize, then
// one piece of `rest` bytes (which may be 0). A file up to one chunk long is
// read in one piece.
struct CopyPlan {
  std::int64_t chunks;
  std::size_t rest;
};
CopyPlan PlanCopy(std::int64_t length);
void CopyRun();
void CopyOneFile(const std::string& source, const std::string& target);
void CopyStamp(const std::string& source, const std::string& target);
void FinalMenu();
void PrintManual();
void ShowReadMe();
void StartTrainer();
void Uninstall();
// The lock a trainer holds on its vocabulary file (a DOS path), taken before
// the installer writes or deletes anything; while another program holds it
// the user is told which program has it and the program ends (`step`:
// "Install" or "Uninstall").
std::unique_ptr<dos::HeldWriterLock> HoldVocabularyFile(const std::string& vocabularyPath,
                                                        const std::string& step);

// ---- Hooks for tests -----------------------------------------------------------

// How the trainer replaces the installer (default dos::ReplaceProgram).
void SetProgramStarter(std::function<void(const std::string& dosPath)> starter);
// Where the farewell line of an uninstall goes (default: standard output,
// after the terminal has been given back).
void SetPlainOutput(std::function<void(std::string_view cp437)> sink);
void WritePlainOutput(std::string_view cp437);

}  // namespace installer
