#include "installer_scenario.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/program.h"
#include "installer/install.h"
#include "tui/kit.h"

namespace installer_test {

namespace {

// Since 31 is odd, any 256 bytes within one block take every value once, and i / 256 shifts each
// block against the one before, so swapped or repeated blocks show. With seed 1, byte 0 is 7, byte
// 1 is 38 and byte 256 is 8.
std::string Binary(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + seed * 7 + i / 256) & 0xFF);
  return bytes;
}

std::string Lines(const std::string& stem, int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += stem + " " + std::to_string(i) + "\r\n";
  return text;
}

}  // namespace

std::map<std::string, std::string> FixtureFiles() {
  // The sizes 4096, 4097 and 8192 cover exact multiples of 4096 and one byte more.
  return {
      {"LEXIKANT.ICO", Binary(4096, 1)},
      {"LEXIKANT.DOK", "Handbuch Seite 1\r\nZweite Zeile\r\n\fHandbuch Seite 2\r\nLetzte Zeile\r\n"},
      {"LEXIKANT.HLP", Binary(4097, 2)},
      {"LX.HLP", Binary(8192, 3)},
      {"READ.ME", Lines("Zeile", 30)},
      {"INSTALL.EXE", Binary(100, 4)},
      {"VOKABEL.DAT", Binary(3 * 76, 5)},
      {"LEXIKANT.EXE", Binary(300, 6)},
  };
}

std::time_t FixtureTime(const std::string& name) {
  // Far in the past and different per file, so a copy that took the time of
  // the installation or of another file shows.
  return 981173106 + static_cast<std::time_t>(name.size()) * 3600 + static_cast<unsigned char>(name[0]);
}

InstallerScenario::InstallerScenario() {
  std::string pattern = (fs::temp_directory_path() / "lexinstall-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root = pattern;
  // The directory for A: is left out on purpose: that makes the drive not ready.
  for (const char* dir : {"b", "c", "g"}) fs::create_directories(root / dir);
  dos::InitDrives({{'A', (root / "a").string()},
                   {'B', (root / "b").string()},
                   {'C', (root / "c").string()},
                   {'G', (root / "g").string()}});
  // Looks at freeBytes at each call, so a test can set it after construction; unset, every drive
  // reports 2^40 bytes.
  dos::SetFreeSpaceProbe([this](char) -> std::uint64_t { return freeBytes ? *freeBytes : (1ull << 40); });
  auto recording = std::make_unique<dos::RecordingPrinter>();
  // Taken before the move, which hands the ownership over; the scenario only keeps this pointer
  // for looking.
  printer = recording.get();
  dos::SetPrinter(std::move(recording));
  dos::SetConsole(&console);
  ::unsetenv("COMSPEC");
  installer::SetProgramStarter([this](const std::string& path) { started.push_back(path); });
  installer::SetPlainOutput([this](std::string_view text) { plainOutput += text; });
  fillWithShippedFiles(root / "c" / "DISK");
  startIn("C:\\DISK");
}

InstallerScenario::~InstallerScenario() {
  // These callbacks hold a pointer to the scenario and must not outlive it.
  installer::SetProgramStarter(nullptr);
  installer::SetPlainOutput(nullptr);
  dos::SetFreeSpaceProbe(nullptr);
  dos::FailWriteAfter(0, 0);
  dos::CloseAllFiles();
  dos::SetConsole(nullptr);
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

void InstallerScenario::fillWithShippedFiles(const fs::path& dir) const {
  fs::create_directories(dir);
  for (const auto& [name, bytes] : FixtureFiles()) {
    writeHostFile(dir / name, bytes);
    // Set after writing, because writing would renew the time. Whole seconds keep the comparison
    // with hostTime() exact.
    const timespec times[2] = {{FixtureTime(name), 0}, {FixtureTime(name), 0}};
    ::utimensat(AT_FDCWD, (dir / name).c_str(), times, 0);
  }
}

void InstallerScenario::startIn(const std::string& dosDirectory) {
  dos::SelectDrive(dosDirectory[0]);
  dos::ChangeDirectory(dosDirectory);
}

std::int64_t InstallerScenario::shippedBytes() const {
  std::int64_t sum = 0;
  for (const auto& [name, bytes] : FixtureFiles()) sum += static_cast<std::int64_t>(bytes.size());
  return sum;
}

bool InstallerScenario::runInstaller(const std::vector<std::string>& args) {
  std::vector<std::string> words{"INSTALL.EXE"};
  words.insert(words.end(), args.begin(), args.end());
  // The pointers lead into words, which therefore must be complete by now and stay alive until
  // run() returns.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  dos::SetCommandLine(static_cast<int>(words.size()), argv.data());
  // Stays -1 unless RunInstaller() returns, so a run that is still waiting has no exit status.
  status = -1;
  return run([this] { status = installer::RunInstaller(); });
}

bool FrameContains(const pc::Screen& screen, std::string_view cp437) {
  for (int r = 0; r < pc::ScreenRows; ++r)
    if (screen.text(r, 0, pc::ScreenCols).find(cp437) != std::string::npos) return true;
  return false;
}

bool InstallerScenario::anyFrameContains(std::string_view cp437) const {
  for (const pc::Screen& frame : console.frames)
    if (FrameContains(frame, cp437)) return true;
  return contains(cp437);
}

std::vector<const pc::Screen*> InstallerScenario::copyFramesOf(const std::string& name) const {
  std::vector<const pc::Screen*> found;
  // The closing blank keeps a name from matching a longer one that begins with it.
  const std::string line = "Kopiere " + name + " ";
  for (const pc::Screen& frame : console.frames)
    if (FrameText(frame, 8, 13, static_cast<int>(line.size())) == line) found.push_back(&frame);
  return found;
}

void InstallerScenario::writeHostFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A missing file reads as an empty string, so compare with the expected bytes or check that it
// exists.
std::string InstallerScenario::readHostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Follows symbolic links and gives -1 if there is no such file.
std::time_t InstallerScenario::hostTime(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return -1;
  return info.st_mtim.tv_sec;
}

// Counts matching cells in columns 14 to 63 wherever they stand; it does not check that they are
// contiguous.
int BarCells(const pc::Screen& screen, int row, int attr) {
  int cells = 0;
  for (int col = 14; col < 14 + 50; ++col)
    if (screen.cell(row - 1, col - 1).attr == attr) ++cells;
  return cells;
}

std::string FrameText(const pc::Screen& screen, int row, int col, int len) {
  return screen.text(row - 1, col - 1, len);
}

}  // namespace installer_test
