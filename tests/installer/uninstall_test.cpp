// Uninstalling from inside an installed directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "dos/drives.h"
#include "installer/install.h"
#include "installer_scenario.h"
#include "pc/keys.h"

namespace installer_test {
namespace {

namespace k = pc::key;

const std::string Farewell = "\r\nLexikant wurde gelöscht! Tschüss...\r\n"_cp;

struct Installed : InstallerScenario {
  explicit Installed(const std::string& dir = "LEXIKANT") : dir(dir) {
    fillWithShippedFiles(host("c") / dir);
    startIn("C:\\" + dir);
  }
  fs::path path() const { return host("c") / dir; }
  std::string dir;
};

bool AnyListedFileLeft(const fs::path& dir) {
  for (const auto& [name, bytes] : FixtureFiles())
    if (fs::exists(dir / name)) return true;
  return false;
}

TEST(Uninstall, DeletesTheFilesAndTheDirectoryAndSaysGoodbye) {
  // The second name would run a command if it ever reached a shell.
  for (const std::string dir : {"LEXIKANT", "A B;$(touch PWNED)&"}) {
    Installed s(dir);
    s.press(k::Enter);  // "Löschen!"
    EXPECT_FALSE(s.runInstaller({"-"})) << dir;
    EXPECT_EQ(s.status, 0) << dir;
    EXPECT_FALSE(fs::exists(s.path())) << dir;
    EXPECT_EQ(dos::CurrentDirectory('C'), "\\") << dir;
    EXPECT_EQ(s.plainOutput, Farewell) << dir;
    EXPECT_EQ(s.text(1, 1, 1), "\xB1") << "the screen is left as it is";
    EXPECT_FALSE(fs::exists(s.host("c/PWNED")));
    EXPECT_FALSE(fs::exists("PWNED"));
  }
}

TEST(Uninstall, AForeignFileStaysAndSoDoesTheDirectory) {
  Installed s;
  InstallerScenario::writeHostFile(s.path() / "NOTIZEN.TXT", "meine");
  s.press(k::Enter);
  EXPECT_FALSE(s.runInstaller({"-"}));
  EXPECT_EQ(s.status, 0);
  EXPECT_FALSE(AnyListedFileLeft(s.path()));
  EXPECT_EQ(InstallerScenario::readHostFile(s.path() / "NOTIZEN.TXT"), "meine");
  EXPECT_EQ(s.plainOutput, Farewell);
}

TEST(Uninstall, EscOrAbbrechenDeletesNothing) {
  for (const auto& keys :
       {std::vector<std::uint16_t>{k::Esc}, std::vector<std::uint16_t>{k::Tab, k::Enter}}) {
    Installed s;
    for (std::uint16_t key : keys) s.press(key);
    EXPECT_FALSE(s.runInstaller({"-"}));
    EXPECT_EQ(s.status, 0);
    for (const auto& [name, bytes] : FixtureFiles()) EXPECT_TRUE(fs::exists(s.path() / name)) << name;
    EXPECT_FALSE(s.anyFrameContains("Frage"));
    EXPECT_TRUE(s.plainOutput.empty());
  }
}

TEST(Uninstall, InARootTheMissingParentEndsTheProgram) {
  InstallerScenario s;
  s.fillWithShippedFiles(s.host("b"));
  s.startIn("B:\\");
  s.press(k::Enter);
  s.press(k::Enter);  // OK on the message
  EXPECT_FALSE(s.runInstaller({"-"}));
  EXPECT_EQ(s.status, 1);
  EXPECT_TRUE(s.anyFrameContains("Unbekannter Fehler  76 aufgetreten"));
  EXPECT_FALSE(AnyListedFileLeft(s.host("b")));
  EXPECT_TRUE(fs::exists(s.host("b")));
  EXPECT_TRUE(s.plainOutput.empty());
}

// Keeps one file from being deleted and names it in `name`. Root can delete
// anything in a writable directory, so for root the wanted file gets the
// immutable flag; anyone else loses write permission on the directory, which
// stops the uninstall at the first file of the list.
struct Undeletable {
  Undeletable(const fs::path& dir, const std::string& wanted) : dir(dir) {
    if (::geteuid() != 0) {
      fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
      name = installer::InstallFileList.front();
      works = true;
      return;
    }
    name = wanted;
    const int fd = ::open((dir / name).c_str(), O_RDONLY);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      works = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0) ::close(fd);
  }
  ~Undeletable() {
    fs::permissions(dir, fs::perms::owner_all);
    const int fd = ::open((dir / name).c_str(), O_RDONLY);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) ::close(fd);
  }
  fs::path dir;
  std::string name;
  bool works = false;
};

TEST(Uninstall, AFileThatCannotBeDeletedEndsWithAClearMessage) {
  Installed s;
  Undeletable lock(s.path(), "VOKABEL.DAT");
  if (!lock.works) GTEST_SKIP() << "this file system cannot keep a file from being deleted";
  s.press(k::Enter);
  s.press(k::Enter);  // OK on the message
  EXPECT_FALSE(s.runInstaller({"-"}));
  EXPECT_EQ(s.status, 1);
  EXPECT_TRUE(s.anyFrameContains("Die Datei " + lock.name + " kann nicht gelöscht werden!"_cp))
      << lock.name << " was made undeletable";
  EXPECT_TRUE(s.anyFrameContains("Lexikant-Uninstall wird abgebrochen!"));
  EXPECT_FALSE(s.anyFrameContains("Einrichten auf Laufwerk:")) << "no install step in an uninstall";
  EXPECT_TRUE(fs::exists(s.path() / lock.name));
  // The files before it in the list are gone: the message stops the walk
  // at the file that stayed, not earlier.
  for (const std::string& name : installer::InstallFileList) {
    if (name == lock.name) break;
    EXPECT_FALSE(fs::exists(s.path() / name)) << name;
  }
  EXPECT_TRUE(s.plainOutput.empty());
}

}  // namespace
}  // namespace installer_test
