/*
 * Checks the drive layer against a temporary host tree: which letters exist and are ready, the
 * current drive and each drive's own directory, free space, and making and removing directories.
 * The fixture maps C: to a real directory and D: to a missing one; a test that needs D: ready
 * creates that directory, and one that needs other roots calls InitDrives again. Expected failures
 * are compared by runtime error code.
 */
#include "dos/drives.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "dos/runtime_error.h"
#include "temp_tree.h"

namespace {

using Drives = dostest::DosTest;

using dostest::CodeOf;

TEST_F(Drives, CurrentDriveAndDirectoryStartFromTheHostWorkingDirectory) {
  tree.makeDirectory("c/Lexikant/Sub");
  tree.makeDirectory("e");
  // The working directory belongs to the whole process, so the answers are kept in locals and
  // compared only after the chdir back.
  char saved[4096];
  ASSERT_NE(::getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(::chdir(tree.path("c/Lexikant/Sub").c_str()), 0);
  // E: is the whole tree, so the longer root C: must win.
  dos::InitDrives({{'C', tree.path("c")}, {'E', tree.path()}});
  const char drive = dos::CurrentDrive();
  const std::string directory = dos::CurrentDirectory('C');
  // The host root lies under neither mapped drive, so the start falls back to C: at its root.
  ASSERT_EQ(::chdir("/"), 0);
  dos::InitDrives({{'C', tree.path("c")}, {'E', tree.path("e")}});
  const char driveOutside = dos::CurrentDrive();
  const std::string directoryOutside = dos::CurrentDirectory('C');
  ASSERT_EQ(::chdir(saved), 0);

  EXPECT_EQ(drive, 'C');
  EXPECT_EQ(directory, "\\LEXIKANT\\SUB");
  EXPECT_EQ(driveOutside, 'C');
  EXPECT_EQ(directoryOutside, "\\");
}

TEST_F(Drives, ExistenceReadinessAndCount) {
  EXPECT_TRUE(dos::DriveExists('C'));
  EXPECT_TRUE(dos::DriveReady('C'));
  EXPECT_TRUE(dos::DriveExists('D'));  // mapped to a directory that is missing
  EXPECT_FALSE(dos::DriveReady('D'));
  EXPECT_FALSE(dos::DriveExists('A'));
  EXPECT_FALSE(dos::DriveReady('A'));
  // 4 is the place of D in the alphabet, not the number of mapped drives, which is 2.
  EXPECT_EQ(dos::LogicalDriveCount(), 4);
  EXPECT_EQ(CodeOf([] { dos::SelectDrive('A'); }), dos::err::DeviceUnavailable);
  EXPECT_EQ(CodeOf([] { dos::FreeBytes('D'); }), dos::err::DiskNotReady);
  EXPECT_EQ(CodeOf([] { dos::FreeBytes('A'); }), dos::err::DeviceUnavailable);
}

TEST_F(Drives, FreeSpaceComesFromTheHostOrTheProbe) {
  EXPECT_GT(dos::FreeBytes('C'), 0u);
  // More than 32 bits must survive the trip.
  dos::SetFreeSpaceProbe([](char letter) -> std::uint64_t {
    // Cut to 32 bits this would come back as 705'032'704.
    if (letter == 'C') return 5'000'000'000ull;
    throw dos::RuntimeError(dos::err::DiskNotReady);
  });
  EXPECT_EQ(dos::FreeBytes('C'), 5'000'000'000ull);
  // With its directory now present, only the probe's error can make D: unready.
  tree.makeDirectory("missing");
  EXPECT_FALSE(dos::DriveReady('D'));  // the probe says not ready
}

TEST_F(Drives, ChangingTheDirectoryOfAnotherDriveKeepsTheCurrentDrive) {
  tree.makeDirectory("missing/Daten");
  dos::ChangeDirectory("d:\\daten");
  EXPECT_EQ(dos::CurrentDrive(), 'C');
  EXPECT_EQ(dos::CurrentDirectory('D'), "\\DATEN");
  EXPECT_EQ(dos::CurrentDirectory('C'), "\\");
  dos::SelectDrive('D');
  EXPECT_EQ(dos::HostPath("x"), tree.path("missing/Daten/x"));
  EXPECT_EQ(CodeOf([] { dos::ChangeDirectory("C:\\FEHLT"); }), dos::err::PathNotFound);
  tree.writeFile("c/datei", "");
  EXPECT_EQ(CodeOf([] { dos::ChangeDirectory("C:\\DATEI"); }), dos::err::PathNotFound);
  EXPECT_EQ(dos::CurrentDirectory('C'), "\\");
}

TEST_F(Drives, MakingAndRemovingDirectories) {
  dos::MakeDirectory("C:\\Neu");
  EXPECT_TRUE(tree.exists("c/Neu"));
  EXPECT_EQ(CodeOf([] { dos::MakeDirectory("C:\\NEU"); }), dos::err::PathFileAccessError);
  EXPECT_EQ(CodeOf([] { dos::MakeDirectory("C:\\A\\B"); }), dos::err::PathNotFound);

  tree.writeFile("c/Neu/datei", "");
  EXPECT_EQ(CodeOf([] { dos::RemoveDirectory("C:\\NEU"); }), dos::err::PathFileAccessError);
  tree.makeDirectory("c/Neu/Sub");
  dos::ChangeDirectory("C:\\NEU\\SUB");
  // Sub is empty, so it is refused for being the current directory; after the step up the same
  // directory can go.
  EXPECT_EQ(CodeOf([] { dos::RemoveDirectory("C:\\NEU\\SUB"); }), dos::err::PathFileAccessError);
  EXPECT_TRUE(tree.exists("c/Neu/Sub"));
  dos::ChangeDirectory("..");
  dos::RemoveDirectory("sub");
  EXPECT_FALSE(tree.exists("c/Neu/Sub"));
  EXPECT_EQ(CodeOf([] { dos::RemoveDirectory("C:\\NEU\\DATEI"); }), dos::err::PathNotFound);

  // Removing a root would remove the mapped host directory itself.
  tree.makeDirectory("empty");
  // The root is empty so that a plain host rmdir would succeed and the refusal has to come from
  // the drive layer.
  dos::InitDrives({{'C', tree.path("empty")}});
  EXPECT_EQ(CodeOf([] { dos::RemoveDirectory("C:\\"); }), dos::err::PathFileAccessError);
  EXPECT_TRUE(tree.exists("empty"));
}

TEST_F(Drives, DeviceNamesAndWildcardsAreNoNewDirectories) {
  // An extension, or a blank before it, does not free a device name. The control character is in
  // octal because \x01B would take the B as a further hex digit.
  const char* const refused[] = {"CON",  "con",  "CON.TXT", "con .txt", "PRN",  "AUX",  "NUL",    "nul.dat",
                                 "COM1", "COM2", "COM3",    "COM4",     "LPT1", "LPT2", "LPT3.X", "A*",
                                 "A?B",  "A\"B", "A<B",     "A>B",      "A|B",  "A:B",  "A\001B", "\x1F"};
  for (const std::string name : refused) {
    EXPECT_EQ(CodeOf([&] { dos::MakeDirectory("C:\\" + name); }), dos::err::PathFileAccessError) << name;
  }
  tree.makeDirectory("c/NEU");
  EXPECT_EQ(CodeOf([] { dos::MakeDirectory("C:\\NEU\\LPT1"); }), dos::err::PathFileAccessError);
  // rmdir succeeds only on an empty directory, so it shows that no refused name left an entry
  // under any spelling. NEU has to go first, or the check on the drive itself would fail.
  EXPECT_EQ(::rmdir(tree.path("c/NEU").c_str()), 0) << "something was made in it";
  EXPECT_EQ(::rmdir(tree.path("c").c_str()), 0) << "something was made on the drive";
  tree.makeDirectory("c");

  // Names that only look like devices are ordinary names.
  for (const std::string name : {"CONSOLE", "COM5", "LPT4", "NULL.TXT", "AUX1", "XCON", "COM", "C.ON"}) {
    EXPECT_EQ(CodeOf([&] { dos::MakeDirectory("C:\\" + name); }), 0) << name;
    EXPECT_TRUE(tree.exists("c/" + name)) << name;
  }
}

}  // namespace
