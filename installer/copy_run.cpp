#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "dos/drives.h"
#include "dos/file_lock.h"
#include "dos/files.h"
#include "dos/runtime_error.h"
#include "installer/colors.h"
#include "installer/install.h"
#include "installer/install_error_handler.h"
#include "tui/kit.h"

namespace installer {

namespace {

constexpr double CopyPause = 0.5;  // seconds, before and after each file
constexpr double CopyPauseTicks = CopyPause * pc::TicksPerSecond;

// The panel always stands at the same place (1-based screen positions).
constexpr int PanelRow = 5, PanelCol = 11, PanelHeight = 13, PanelWidth = 56;
constexpr int FileLineRow = 8, TextCol = 13, FileLineCells = 53;
constexpr int FileBarRow = 10, TotalLabelRow = 13, TotalBarRow = 15;
constexpr int BarCol = 14, BarCells = 50, PercentCol = 37;

void DrawPanel() {
  tui::KIT_PanelOpen(PanelRow, PanelCol, PanelHeight, PanelWidth, color::CopyPanel, 1, 2);
  tui::KIT_PanelTitle(7, DisplayName + "-Install", color::CopyPanelTitle);
  tui::KIT_Box(FileBarRow - 1, TextCol, 3, BarCells + 2, 0, 1, 0, 0);
  tui::KIT_Box(TotalBarRow - 1, TextCol, 3, BarCells + 2, 0, 1, 0, 0);
}

// The percentage writes only characters and the bar only colours, so the
// figure stands in the middle of its bar in the colour of the cells below it.
// A file of length 0 counts as complete.
void ShowBar(int row, std::int64_t done, std::int64_t whole, int attr) {
  const double percent = whole > 0 ? 100.0 * static_cast<double>(done) / static_cast<double>(whole) : 100.0;
  tui::KIT_PutText(row, PercentCol, PercentText(percent));
  // Counted in whole numbers, so that the last chunk fills all 50 cells.
  const std::int64_t filled = whole > 0 ? BarCells * done / whole : BarCells;
  const int cells = static_cast<int>(std::clamp<std::int64_t>(filled, 1, BarCells));
  tui::KIT_FillAttr(row, BarCol, 1, cells, attr);
}

void ShowFileProgress(const std::string& text, std::int64_t done) {
  ShowBar(FileBarRow, done, State().Copy.CurrentFileLength, color::FileBar);
  // A long target path is cut at the panel's edge instead of running past it.
  tui::KIT_PutText(FileLineRow, TextCol, std::string(FileLineCells, ' '));
  tui::KIT_PutText(FileLineRow, TextCol, text.substr(0, FileLineCells));
}

void ShowTotalProgress(std::int64_t done) {
  ShowBar(TotalBarRow, done, State().RequiredBytes, color::TotalBar);
  tui::KIT_PutText(TotalLabelRow, TextCol, "Installation:");
}

// The copies of the two programs must stay runnable, so the copy gets the
// permission bits of its source; a host that refuses keeps its default. A
// read-only source (an installed disk) still gives copies their owner may
// write, as a DOS copy is: the trainer writes its vocabulary file, and a
// later installation replaces the files. A link that took the copy's place is
// not followed.
void KeepPermissions(const std::string& source, const std::string& target) {
  struct stat info {};
  if (::stat(dos::HostPath(source).c_str(), &info) != 0) return;
  [[maybe_unused]] const int ignored = ::fchmodat(AT_FDCWD, dos::HostPath(target).c_str(),
                                                  (info.st_mode & 0777) | S_IWUSR, AT_SYMLINK_NOFOLLOW);
}

void Pause() {
  tui::KIT_Refresh();
  tui::KIT_Pause(CopyPauseTicks);
}

}  // namespace

CopyPlan PlanCopy(std::int64_t length) {
  if (length <= static_cast<std::int64_t>(CopyChunkSize)) return {0, static_cast<std::size_t>(length)};
  const std::int64_t chunks = length / static_cast<std::int64_t>(CopyChunkSize);
  return {chunks, static_cast<std::size_t>(length - chunks * static_cast<std::int64_t>(CopyChunkSize))};
}

std::string PercentText(double percent) {
  char text[16];
  std::snprintf(text, sizeof text, "%3ld%%", std::lround(percent));
  return text;
}

void CopyRun() {
  const auto lock = HoldVocabularyFile(State().TargetPath + VocabularyName, "Install");
  State().Copy.TotalBytesDone = 0;
  for (const std::string& name : InstallFileList) {
    if (name == ListEnd) break;
    const std::string target = State().TargetPath + name;
    CopyOneFile(name, target);
    CopyStamp(name, target);
  }
}

void CopyOneFile(const std::string& source, const std::string& target) {
  State().Copy.FileBytesDone = 0;
  std::optional<dos::ByteReader> in;
  std::optional<dos::FileWriter> out;
  Attempt([&] { in.emplace(source); });
  Attempt([&] {
    // Through a link the target can be the source itself, which opening it
    // for writing would empty; DOS refuses to open a file that is open.
    if (dos::SameFile(source, target)) {
      throw dos::RuntimeError(dos::err::FileAlreadyOpen, UpperCase(target) + " is the source itself");
    }
    out.emplace(target);
  });
  State().Copy.CurrentFileLength = Attempt([&] { return in->length(); });

  const std::string text = "Kopiere " + UpperCase(source) + " nach " + UpperCase(target);
  DrawPanel();
  ShowFileProgress(text, State().Copy.FileBytesDone);
  ShowTotalProgress(State().Copy.TotalBytesDone);
  Pause();

  const CopyPlan plan = PlanCopy(State().Copy.CurrentFileLength);
  const auto copyPiece = [&](std::size_t size) {
    const std::string chunk = Attempt([&] {
      std::string bytes = in->read(size);
      // A source that got shorter since its length was read must not end up
      // as a shorter copy that looks complete.
      if (bytes.size() != size) throw dos::RuntimeError(dos::err::InputPastEnd, source);
      return bytes;
    });
    State().Copy.FileBytesDone += static_cast<std::int64_t>(size);
    State().Copy.TotalBytesDone += static_cast<std::int64_t>(size);
    ShowFileProgress(text, State().Copy.FileBytesDone);
    ShowTotalProgress(State().Copy.TotalBytesDone);
    tui::KIT_Refresh();
    if (!chunk.empty()) Attempt([&] { out->write(chunk); });
  };
  for (std::int64_t i = 0; i < plan.chunks; ++i) copyPiece(CopyChunkSize);
  copyPiece(plan.rest);

  Attempt([&] { out->close(); });
  out.reset();
  in.reset();
  Pause();
  tui::KIT_PanelClose();
}

void CopyStamp(const std::string& source, const std::string& target) {
  const std::time_t when = Attempt([&] { return dos::GetFileTime(source); });
  Attempt([&] { dos::SetFileTime(target, when); });
  Attempt([&] { KeepPermissions(source, target); });
}

}  // namespace installer
