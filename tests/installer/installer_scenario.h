#pragma once
// A scenario for the installer: temporary drives A: (its directory missing,
// so not ready), B:, C: and G:, the eight shipped files in C:\DISK as the
// current directory, a recording printer, and the trainer start and the
// farewell line caught instead of leaving the process.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dos/printer.h"
#include "support/scenario.h"

namespace installer_test {

namespace fs = std::filesystem;

// The shipped files of the fixture with their contents (binary ones hold
// every byte value, CR, LF and NUL included).
std::map<std::string, std::string> FixtureFiles();
// The seconds-since-epoch time each fixture file is given.
std::time_t FixtureTime(const std::string& name);

struct InstallerScenario : test::Scenario {
  InstallerScenario();
  ~InstallerScenario();

  fs::path root;  // host directory of the drives
  dos::RecordingPrinter* printer = nullptr;
  std::vector<std::string> started;        // programs the installer started
  std::string plainOutput;                 // text written below the screen
  std::optional<std::uint64_t> freeBytes;  // free space every drive reports
  int status = -1;                         // exit status of the last run

  // Host path of a drive's directory ("c/NEU/SUB").
  fs::path host(const std::string& relative) const { return root / relative; }
  // Puts the fixture files into a host directory (created as needed).
  void fillWithShippedFiles(const fs::path& dir) const;
  // Makes a DOS directory current (drive and directory).
  void startIn(const std::string& dosDirectory);
  std::int64_t shippedBytes() const;

  // Runs the installer with these arguments; true when it waits for input.
  bool runInstaller(const std::vector<std::string>& args = {});

  bool anyFrameContains(std::string_view cp437) const;
  // Frames in which the copy panel names this file on its current-file line.
  std::vector<const pc::Screen*> copyFramesOf(const std::string& name) const;

  static void writeHostFile(const fs::path& path, const std::string& bytes);
  static std::string readHostFile(const fs::path& path);
  static std::time_t hostTime(const fs::path& path);
};

// Cells of a bar on a presented screen: from column 14, 50 at most, that
// carry the bar's attribute (1-based row).
int BarCells(const pc::Screen& screen, int row, int attr);
bool FrameContains(const pc::Screen& screen, std::string_view cp437);
// Text on a presented screen at a 1-based position.
std::string FrameText(const pc::Screen& screen, int row, int col, int len);

}  // namespace installer_test
