/*
 * Exercises reading, writing, deleting, stamping and comparing files by DOS name against a real
 * host directory tree. Tests prepare host files through the fixture's tree and act on them through
 * dos:: calls. Where bytes are written, they are read back from the host side, so a mistake shared
 * by the dos:: reader and writer can't cancel out. Host paths are relative to the tree: "c" is the
 * root of C:, and "outside" lies beside it, beyond the drive.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/runtime_error.h"
#include "temp_tree.h"

namespace {

using SequentialFiles = dostest::DosTest;

// Collects until readLine reports the end, so an empty file gives an empty list, not one empty
// line.
std::vector<std::string> Lines(const char* dosPath) {
  dos::TextReader reader(dosPath);
  std::vector<std::string> lines;
  for (std::string line; reader.readLine(line);) lines.push_back(line);
  return lines;
}

TEST_F(SequentialFiles, TextLinesEndInCrLfOrLf) {
  // A line end closes a line without opening another: the first case ends in CR LF and gives three
  // lines, not four, while "ohne Ende" counts without one. The 10000-byte line would expose a
  // short fixed buffer, and the high bytes after it must come back unconverted.
  const struct {
    std::string content;
    std::vector<std::string> lines;
  } cases[] = {
      {"eins\r\nzwei\nDrei\r\n", {"eins", "zwei", "Drei"}},
      {"ohne Ende", {"ohne Ende"}},
      {"\r\n\r\nx", {"", "", "x"}},
      {"", {}},
      {std::string(10000, 'x') + "\n\x84\x94\x81", {std::string(10000, 'x'), "\x84\x94\x81"}},
  };
  for (const auto& test : cases) {
    // Written in upper case and opened in lower case, so the lookup has to ignore case. Each round
    // replaces the previous content.
    tree.writeFile("c/READ.ME", test.content);
    EXPECT_EQ(Lines("C:\\read.me"), test.lines) << test.content.substr(0, 40);
  }
}

TEST_F(SequentialFiles, MissingFilesAreReportedAsNotFound) {
  for (const auto& open : std::vector<std::function<void()>>{
           [] { dos::TextReader("C:\\FEHLT.TXT"); },
           [] { dos::ByteReader("C:\\FEHLT.TXT"); },
           [] { dos::FileLength("C:\\FEHLT.TXT"); },
           [] { dos::DeleteFile("C:\\FEHLT.TXT"); },
       }) {
    try {
      open();
      // Reached only when nothing was thrown. The failure is recorded without leaving the loop, so
      // the remaining calls still run.
      ADD_FAILURE() << "no error";
    } catch (const dos::RuntimeError& error) {
      EXPECT_EQ(error.code(), dos::err::FileNotFound) << error.what();
    }
  }
  EXPECT_FALSE(dos::FileExists("C:\\FEHLT.TXT"));
  EXPECT_FALSE(dos::FileExists("C:\\ORDNER\\FEHLT.TXT"));
  // The root directory is there, but FileExists answers for files only.
  EXPECT_FALSE(dos::FileExists("C:\\"));
}

TEST_F(SequentialFiles, BytesCopyInChunksWithLengthAndTime) {
  std::string content;
  // The cast wraps after 255, so the 300 bytes are 0 to 255 and then 0 to 43. CR, LF and NUL are
  // among them and must pass through unchanged.
  for (int i = 0; i < 300; ++i) content += static_cast<char>(i);
  tree.writeFile("c/LEXIKANT.EXE", content);
  dos::ByteReader reader("C:\\lexikant.exe");
  EXPECT_EQ(reader.length(), 300);
  dos::FileWriter writer("C:\\KOPIE.EXE");
  // The 300 bytes arrive as 128, 128 and 44; the empty chunk after them ends the loop.
  for (std::string chunk; !(chunk = reader.read(128)).empty();) writer.write(chunk);
  writer.close();
  EXPECT_EQ(tree.readFile("c/KOPIE.EXE"), content);
  EXPECT_EQ(dos::FileLength("C:\\KOPIE.EXE"), 300);

  const std::time_t when = 700000000;  // 1992
  dos::SetFileTime("C:\\KOPIE.EXE", when);
  EXPECT_EQ(dos::GetFileTime("c:\\kopie.exe"), when);
  dos::DeleteFile("C:\\KOPIE.EXE");
  EXPECT_FALSE(dos::FileExists("C:\\KOPIE.EXE"));
}

TEST_F(SequentialFiles, AWriterReplacesAnExistingFile) {
  tree.writeFile("c/ZIEL.TXT", "alter langer Inhalt");
  dos::FileWriter writer("C:\\ziel.txt");
  writer.writeLine("neu");
  writer.close();
  EXPECT_EQ(tree.readFile("c/ZIEL.TXT"), "neu\r\n");
}

// What stands under a name and is no plain file of its own is replaced by
// the writer; whatever it leads to keeps its bytes and its time.
TEST_F(SequentialFiles, AWriterNeverWritesThroughALinkOrIntoAPipe) {
  tree.makeDirectory("outside");
  const auto makeOld = [&](const char* relative, const char* bytes) {
    tree.writeFile(relative, bytes);
    // With both times set far back, a later write to the file shows as a changed time even if the
    // bytes agree.
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ::utimensat(AT_FDCWD, tree.path(relative).c_str(), old, 0);
  };
  makeOld("outside/victim.txt", "victim");
  makeOld("outside/linked.txt", "linked");
  ASSERT_EQ(::symlink(tree.path("outside/victim.txt").c_str(), tree.path("c/LINK.TXT").c_str()), 0);
  ASSERT_EQ(::symlink(tree.path("outside/new.txt").c_str(), tree.path("c/DANGLING.TXT").c_str()), 0);
  ASSERT_EQ(::link(tree.path("outside/linked.txt").c_str(), tree.path("c/HARD.TXT").c_str()), 0);
  ASSERT_EQ(::mkfifo(tree.path("c/PIPE.TXT").c_str(), 0666), 0);
  // A reader that takes nothing, so that a write into the pipe would not block.
  const int reader = ::open(tree.path("c/PIPE.TXT").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);

  for (const char* name : {"LINK.TXT", "DANGLING.TXT", "HARD.TXT", "PIPE.TXT"}) {
    dos::FileWriter writer(std::string("C:\\") + name);
    writer.write("neu");
    writer.close();
    struct stat info {};
    // lstat looks at the name itself: a symbolic link left in place fails the S_ISREG check, where
    // stat would follow it to a regular file. A link count of 1 shows that HARD.TXT no longer
    // shares an inode with linked.txt.
    ASSERT_EQ(::lstat(tree.path(std::string("c/") + name).c_str(), &info), 0) << name;
    EXPECT_EQ(info.st_nlink, 1u) << name;
    ASSERT_TRUE(S_ISREG(info.st_mode)) << name;  // reading a pipe would wait
    EXPECT_EQ(tree.readFile(std::string("c/") + name), "neu") << name;
  }
  char buffer[16];
  // 0 means no writer has the pipe open, -1 that nothing can be read; only a positive count would
  // mean data.
  EXPECT_LE(::read(reader, buffer, sizeof buffer), 0) << "bytes went into the pipe";
  ::close(reader);
  EXPECT_EQ(tree.readFile("outside/victim.txt"), "victim");
  EXPECT_EQ(tree.readFile("outside/linked.txt"), "linked");
  EXPECT_FALSE(tree.exists("outside/new.txt"));

  // Stamping a name that is a link stamps the link, not what it leads to.
  ASSERT_EQ(::symlink(tree.path("outside/victim.txt").c_str(), tree.path("c/STAMP.TXT").c_str()), 0);
  dos::SetFileTime("C:\\STAMP.TXT", 700000000);
  struct stat info {};
  ASSERT_EQ(::stat(tree.path("outside/victim.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mtim.tv_sec, 1000000000);
  ASSERT_EQ(::stat(tree.path("outside/linked.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mtim.tv_sec, 1000000000);
}

TEST_F(SequentialFiles, SameFileComparesWhatTheNamesReach) {
  tree.makeDirectory("c/DISK");
  tree.writeFile("c/DISK/A.TXT", "a");
  tree.writeFile("c/DISK/B.TXT", "a");
  ASSERT_EQ(::symlink(tree.path("c/DISK").c_str(), tree.path("c/VIA").c_str()), 0);
  ASSERT_EQ(::link(tree.path("c/DISK/A.TXT").c_str(), tree.path("c/HARD.TXT").c_str()), 0);
  tree.makeDirectory("e");
  // symlink needs a free name, so the empty directory goes first. E: then leads to the same
  // directory as C:, which makes e:\disk and C:\DISK one.
  ASSERT_EQ(::rmdir(tree.path("e").c_str()), 0);
  ASSERT_EQ(::symlink(tree.path("c").c_str(), tree.path("e").c_str()), 0);
  dos::InitDrives({{'C', tree.path("c")}, {'E', tree.path("e")}});

  EXPECT_TRUE(dos::SameFile("C:\\DISK", "C:\\VIA"));
  EXPECT_TRUE(dos::SameFile("C:\\DISK", "e:\\disk"));
  EXPECT_TRUE(dos::SameFile("C:\\VIA\\A.TXT", "C:\\HARD.TXT"));
  // Equal bytes don't make two files the same, and a name with nothing behind it matches nothing.
  EXPECT_FALSE(dos::SameFile("C:\\DISK\\A.TXT", "C:\\DISK\\B.TXT"));
  EXPECT_FALSE(dos::SameFile("C:\\DISK", "C:\\NEU"));
}

}  // namespace
