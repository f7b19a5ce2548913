#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos/drives.h"
#include "dos/program.h"
#include "dos/runtime_error.h"
#include "temp_tree.h"

namespace {

class DosPath : public dostest::DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    tree.makeDirectory("c/LEXIKANT/Sub");
    tree.writeFile("c/LEXIKANT/VOKABEL.DAT", "");
    tree.writeFile("c/file.txt", "");
    // Lies beside the root of C:, so a path that climbed out of the drive would find a real file
    // here.
    tree.writeFile("outside.txt", "");
  }
  std::string c(std::string_view rest) const { return tree.path("c") + std::string(rest); }
};

int CodeOf(std::string_view dosPath) {
  return dostest::CodeOf([&] { dos::HostPath(dosPath); });
}

TEST_F(DosPath, ResolvesWithoutRegardToCaseAndKeepsNewNamesAsGiven) {
  const struct {
    const char* dos;
    const char* host;  // below the root of C:
  } cases[] = {
      {"C:\\LEXIKANT\\VOKABEL.DAT", "/LEXIKANT/VOKABEL.DAT"},
      {"c:\\lexikant\\vokabel.dat", "/LEXIKANT/VOKABEL.DAT"},
      {"C:/Lexikant/sub", "/LEXIKANT/Sub"},
      {"C:\\LEXIKANT\\Neu.Txt", "/LEXIKANT/Neu.Txt"},
      {"C:\\LEXIKANT\\.\\SUB\\..\\vokabel.dat", "/LEXIKANT/VOKABEL.DAT"},
      {"C:\\..\\..\\LEXIKANT", "/LEXIKANT"},    // the root is its own parent
      {"C:\\..\\outside.txt", "/outside.txt"},  // stays below C:, never the tree
      {"C:\\", ""},
      {"C:\\LEXIKANT\\", "/LEXIKANT"},
      {"\\file.txt", "/file.txt"},  // current drive
      {"C:\\\x9A"
       "bung",
       "/\xC3\x9C"
       "bung"},  // a new cp437 name becomes UTF-8
  };
  for (const auto& test : cases) {
    EXPECT_EQ(dos::HostPath(test.dos), c(test.host)) << test.dos;
  }
}

TEST_F(DosPath, RelativePathsStartAtTheDrivesCurrentDirectory) {
  dos::ChangeDirectory("c:\\lexikant\\sub");
  EXPECT_EQ(dos::CurrentDirectory('C'), "\\LEXIKANT\\SUB");
  EXPECT_EQ(dos::HostPath("..\\vokabel.dat"), c("/LEXIKANT/VOKABEL.DAT"));
  // Without a backslash after the colon the path is still relative: two steps up from
  // \LEXIKANT\SUB reach the root.
  EXPECT_EQ(dos::HostPath("C:..\\..\\file.txt"), c("/file.txt"));
  EXPECT_EQ(dos::HostPath("x.txt"), c("/LEXIKANT/Sub/x.txt"));
  EXPECT_EQ(dos::FullDosPath("..\\neu\\x.txt"), "C:\\LEXIKANT\\NEU\\X.TXT");
}

TEST_F(DosPath, FailuresCarryTheirCodes) {
  // The explicit length keeps the zero byte at index 7 and what follows it; built from the pointer
  // alone, the string would end after C:\LEXI.
  const std::string nul("C:\\LEXI\0KANT", 11);
  const std::string longName = "C:\\" + std::string(300, 'A');
  const struct {
    // A std::string carries its length into CodeOf, so the embedded zero byte gets there too.
    std::string dos;
    int code;
  } cases[] = {
      {"C:\\FEHLT\\VOKABEL.DAT", dos::err::PathNotFound},
      {"C:\\file.txt\\x", dos::err::PathNotFound},  // a file on the way
      {"E:\\X", dos::err::DeviceUnavailable},       // not mapped
      {"D:\\X", dos::err::DiskNotReady},            // mapped, directory missing
      {nul, dos::err::BadFileName},
      {longName, dos::err::BadFileName},
      {"", dos::err::BadFileName},
  };
  for (const auto& test : cases) EXPECT_EQ(CodeOf(test.dos), test.code) << test.dos;
}

TEST_F(DosPath, HostPathsBecomeDosPathsOnTheDriveThatHoldsThem) {
  // The root of D: contains the root of C:, so a file below c/ lies on both drives and the deeper
  // root has to win.
  dos::InitDrives({{'C', tree.path("c")}, {'D', tree.path()}});
  EXPECT_EQ(dos::DosPathOfHost(c("/LEXIKANT/VOKABEL.DAT")), "C:\\LEXIKANT\\VOKABEL.DAT");
  EXPECT_EQ(dos::DosPathOfHost(c("/LEXIKANT/../file.txt")), "C:\\FILE.TXT");
  EXPECT_EQ(dos::DosPathOfHost(tree.path("outside.txt")), "D:\\OUTSIDE.TXT");
  // The host root lies above both mapped directories, so no drive can name it and the result is
  // empty.
  EXPECT_EQ(dos::DosPathOfHost("/"), "");
}

// Siblings whose names differ only in case are one DOS name: a path in
// capitals into the program's directory means the one it was started from, a
// name written with small letters means that spelling, the current
// directory's spelling comes next, and the rest is chosen the same way every
// time, never by the order the host lists them in.
TEST_F(DosPath, SiblingsDifferingInCaseAreFoundAsThePathMeansThem) {
  for (const char* sibling : {"c/Kurs", "c/kurs", "c/KURs"}) {
    tree.makeDirectory(sibling);
    tree.writeFile(std::string(sibling) + "/VOKABEL.DAT", "");
  }
  tree.makeDirectory("c/Kurs/Sub");
  tree.makeDirectory("c/kurs/Sub");

  dos::SetProgramPath("C:\\KURs\\LEXIKANT.EXE");
  const std::string directory = dos::ProgramDirectory();
  EXPECT_EQ(directory, "C:\\KURS\\");
  EXPECT_EQ(dos::HostPath(directory + "VOKABEL.DAT"), c("/KURs/VOKABEL.DAT"));
  EXPECT_EQ(dos::HostPath(directory + "vokabel.dat"), c("/KURs/VOKABEL.DAT"));
  EXPECT_EQ(dos::HostPath("C:\\Kurs\\VOKABEL.DAT"), c("/Kurs/VOKABEL.DAT"));  // as written
  EXPECT_EQ(dos::HostPath("C:\\kurs"), c("/kurs"));

  dos::SetProgramPath("C:\\Kurs\\LEXIKANT.EXE");
  EXPECT_EQ(dos::HostPath(dos::ProgramDirectory() + "SUB"), c("/Kurs/Sub"));

  // Without a program there: the current directory, then small letters.
  dos::InitDrives({{'C', tree.path("c")}});
  EXPECT_EQ(dos::HostPath("C:\\KURS\\SUB"), c("/kurs/Sub"));
  dos::ChangeDirectory("C:\\Kurs");
  EXPECT_EQ(dos::HostPath("C:\\KURS\\SUB"), c("/Kurs/Sub"));
  EXPECT_EQ(dos::HostPath("vokabel.dat"), c("/Kurs/VOKABEL.DAT"));
}

TEST_F(DosPath, AFolderThatMayNotBeListedIsStillPassedInSmallLetters) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  tree.makeDirectory("c/pass/lexikant");
  ASSERT_EQ(::chmod(tree.path("c/pass").c_str(), 0111), 0);
  const std::string found = dos::HostPath("C:\\PASS\\LEXIKANT");
  ::chmod(tree.path("c/pass").c_str(), 0755);
  EXPECT_EQ(found, c("/pass/lexikant"));
}

}  // namespace
