/*
 * Gives each test a private host directory and resets the runtime state around it. The tree is
 * made when the fixture object is constructed, SetUp maps the drives into it, and TearDown resets
 * the shared dos:: state before the tree's destructor removes the directory. The environment and
 * error code helpers work independently of the tree.
 */
#include "temp_tree.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/printer.h"
#include "dos/program.h"
#include "dos/runtime_error.h"

namespace dostest {

namespace fs = std::filesystem;

TempTree::TempTree() {
  std::string pattern = (fs::temp_directory_path() / "lexikant-dos-XXXXXX").string();
  // mkdtemp replaces the X's in the string's own buffer, so afterwards the pattern is the
  // directory's real name.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
}

TempTree::~TempTree() {
  // A test that made a file immutable may have failed before undoing it.
  std::error_code ignored;
  for (const auto& entry : fs::recursive_directory_iterator(root_, ignored)) {
    // This also skips pipes, where a blocking open for reading would wait for a writer.
    if (!entry.is_regular_file(ignored)) continue;
    const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    int flags = 0;
    // An immutable file can't be unlinked, so remove_all would fail on it. Where the file system
    // has no such flags, the ioctl fails and the file is passed over.
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
  }
  fs::remove_all(root_, ignored);
}

std::string TempTree::path(std::string_view relative) const {
  return relative.empty() ? root_ : root_ + "/" + std::string(relative);
}

void TempTree::makeDirectory(std::string_view relative) const { fs::create_directories(path(relative)); }

void TempTree::writeFile(std::string_view relative, std::string_view bytes) const {
  std::ofstream out(path(relative), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path(relative));
}

// A missing file gives an empty string, just as an empty one does; exists tells them apart.
std::string TempTree::readFile(std::string_view relative) const {
  std::ifstream in(path(relative), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool TempTree::exists(std::string_view relative) const {
  std::error_code ignored;
  // Looks at the entry itself, so a dangling link counts as existing.
  return fs::exists(fs::symlink_status(path(relative), ignored));
}

void DosTest::SetUp() {
  tree.makeDirectory("c");
  dos::InitDrives({{'C', tree.path("c")}, {'D', tree.path("missing")}});
}

void DosTest::TearDown() {
  dos::CloseAllFiles();
  dos::FailWriteAfter(0, 0);
  dos::SetFreeSpaceProbe(nullptr);
  dos::SetPrinter(nullptr);
  dos::SetConsole(nullptr);
  dos::SetProgramPath("");
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  // The old value is copied because setenv may invalidate the pointer. had_ keeps a variable set
  // to "" apart from an unset one.
  if (const char* old = std::getenv(name)) {
    had_ = true;
    old_ = old;
  }
  if (value)
    ::setenv(name, value, 1);
  else
    ::unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
  if (had_)
    ::setenv(name_.c_str(), old_.c_str(), 1);
  else
    ::unsetenv(name_.c_str());
}

// Other exception types pass through to the caller.
int CodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const dos::RuntimeError& error) {
    return error.code();
  }
  return 0;
}

}  // namespace dostest
