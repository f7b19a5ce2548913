/*
 * Checks files of fixed-length records on the temporary C: drive: reading and writing by record
 * number, undoing failed writes, access modes, locks between open files, and the repair of an
 * append that was cut short. The tests prepare and inspect the bytes directly on the host, so the
 * record layer is not judged by its own reads. Injected write faults count down over the coming
 * writes and fire once.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "dos/files.h"
#include "dos/runtime_error.h"
#include "temp_tree.h"

namespace {

using RecordFile = dostest::DosTest;
// Records are numbered from 1, so record n covers the bytes from (n - 1) * 76 up to n * 76.
constexpr int Length = 76;

// The 26-character run does not divide a record of 76 evenly, so neighbouring records differ and a
// wrong offset shows: in Bytes(152, 'a') record 1 begins with 'a' and record 2 with 'y', since 76
// % 26 is 24.
std::string Bytes(std::size_t count, char first) {
  std::string bytes(count, ' ');
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(first + i % 26);
  return bytes;
}

using dostest::CodeOf;

TEST_F(RecordFile, ShortLastRecordAndRecordsPastTheEndReadAsNul) {
  // 800 bytes are ten whole records and 40 bytes of an eleventh, which starts at 760 and is filled
  // up with 36 NULs.
  const std::string content = Bytes(800, 'a');
  tree.writeFile("c/VOKABEL.DAT", content);
  dos::RecordFile file = dos::RecordFile::Open("C:\\vokabel.dat", Length);
  EXPECT_EQ(file.access(), dos::RecordFile::Access::ReadWrite);
  EXPECT_EQ(file.length(), 800);
  EXPECT_EQ(file.read(1), content.substr(0, 76));
  EXPECT_EQ(file.read(11), content.substr(760, 40) + std::string(36, '\0'));
  EXPECT_EQ(file.read(12), std::string(76, '\0'));
  EXPECT_EQ(CodeOf([&] { file.read(0); }), dos::err::BadRecordNumber);
  EXPECT_EQ(CodeOf([&] { file.write(-1, "x"); }), dos::err::BadRecordNumber);
}

TEST_F(RecordFile, WritesWholeRecordsInPlaceAndAtTheEnd) {
  dos::RecordFile file = dos::RecordFile::Open("C:\\NEU.DAT", Length);
  ASSERT_TRUE(tree.exists("c/NEU.DAT"));
  EXPECT_EQ(file.length(), 0);
  file.write(1, "kurz");
  file.write(2, Bytes(100, 'A'));
  // The shorter text must clear the rest of the record, or the "z" of "kurz" would remain; the 100
  // bytes of record 2 are cut to 76.
  file.write(1, "neu");
  EXPECT_EQ(tree.readFile("c/NEU.DAT"), "neu" + std::string(73, '\0') + Bytes(76, 'A'));
}

TEST_F(RecordFile, AFailedWriteLeavesTheFileAsItWas) {
  const std::string content = Bytes(2 * Length, 'a');
  tree.writeFile("c/V.DAT", content);
  dos::RecordFile file = dos::RecordFile::Open("C:\\V.DAT", Length);
  // The injected fault lets half a record reach the disk before failing, in
  // place and at the end alike.
  for (long record : {1L, 3L}) {
    // An argument of 1 makes the very next write fail. In a file of two records, record 1 has to
    // get its old bytes back and record 3 has to be cut off again.
    dos::FailWriteAfter(1, dos::err::DiskFull);
    EXPECT_EQ(CodeOf([&] { file.write(record, Bytes(Length, 'Z')); }), dos::err::DiskFull) << record;
    EXPECT_EQ(tree.readFile("c/V.DAT"), content) << record;
  }
  dos::FailWriteAfter(2, dos::err::DiskFull);
  file.write(3, "ok");  // the first write from now goes through
  EXPECT_EQ(CodeOf([&] { file.write(4, "no"); }), dos::err::DiskFull);
  EXPECT_EQ(file.length(), 3 * Length);
  file.write(4, "again");  // the fault fired once
  EXPECT_EQ(file.length(), 4 * Length);
}

TEST_F(RecordFile, AFailedFileWriterWriteKeepsWhatWasWrittenBefore) {
  dos::FileWriter writer("C:\\KOPIE.EXE");
  writer.write("erster Teil|");
  dos::FailWriteAfter(1, dos::err::DiskFull);
  EXPECT_EQ(CodeOf([&] { writer.write(Bytes(1000, 'a')); }), dos::err::DiskFull);
  // This must continue right behind the first part, with nothing of the failed 1000 bytes between
  // them.
  writer.write("zweiter Teil");
  writer.close();
  EXPECT_EQ(tree.readFile("c/KOPIE.EXE"), "erster Teil|zweiter Teil");
}

// Root ignores permission bits; the immutable flag stops root as well.
bool MakeUnwritable(const std::string& hostPath) {
  ::chmod(hostPath.c_str(), 0444);
  if (::geteuid() != 0) return true;
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  int flags = 0;
  // The present flags are read first so that setting them again only adds one. A file system that
  // refuses either call gives false, and the test is skipped.
  bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags |= FS_IMMUTABLE_FL;
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  if (fd >= 0) ::close(fd);
  return done;
}

void MakeWritable(const std::string& hostPath) {
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  int flags = 0;
  // The immutable flag has to go before the chmod, because an immutable file refuses a change of
  // mode, even from root.
  if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
  }
  if (fd >= 0) ::close(fd);
  ::chmod(hostPath.c_str(), 0644);
}

TEST_F(RecordFile, AFileThatMayNotBeChangedOpensReadOnly) {
  const std::string content = Bytes(Length, 'a');
  tree.writeFile("c/V.DAT", content);
  const std::string host = tree.path("c/V.DAT");
  if (!MakeUnwritable(host)) GTEST_SKIP() << "running as root on a file system without the immutable flag";
  {
    dos::RecordFile file = dos::RecordFile::Open("C:\\V.DAT", Length);
    EXPECT_EQ(file.access(), dos::RecordFile::Access::ReadOnly);
    EXPECT_EQ(file.read(1), content);
    EXPECT_EQ(CodeOf([&] { file.write(2, "x"); }), dos::err::PermissionDenied);
  }
  // An immutable file cannot be deleted either, so the flag must not outlive the test. The block
  // above has closed the record file by now.
  MakeWritable(host);
  EXPECT_EQ(tree.readFile("c/V.DAT"), content);
}

TEST_F(RecordFile, AFileThatMayOnlyBeWrittenOpensWriteOnly) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  tree.writeFile("c/V.DAT", Bytes(Length, 'a'));
  const std::string host = tree.path("c/V.DAT");
  ASSERT_EQ(::chmod(host.c_str(), 0222), 0);
  dos::RecordFile file = dos::RecordFile::Open("C:\\V.DAT", Length);
  EXPECT_EQ(file.access(), dos::RecordFile::Access::WriteOnly);
  EXPECT_EQ(CodeOf([&] { file.read(1); }), dos::err::PermissionDenied);
  // Replacing a whole record must work without reading the old one. The mode is then restored so
  // that the test itself can read the result.
  file.write(1, Bytes(Length, 'b'));
  ::chmod(host.c_str(), 0644);
  EXPECT_EQ(tree.readFile("c/V.DAT"), Bytes(Length, 'b'));
}

TEST_F(RecordFile, CloseAllFilesReachesEveryOpenFile) {
  tree.writeFile("c/TEXT.TXT", "zeile\r\n");
  dos::RecordFile file = dos::RecordFile::Open("C:\\V.DAT", Length);
  // The open file now belongs to another object, and CloseAllFiles has to find it there.
  dos::RecordFile moved = std::move(file);
  dos::ByteReader bytes("C:\\TEXT.TXT");
  dos::FileWriter writer("C:\\OUT.TXT");
  dos::CloseAllFiles();
  EXPECT_FALSE(moved.isOpen());
  EXPECT_NE(CodeOf([&] { moved.read(1); }), 0);
  EXPECT_NE(CodeOf([&] { bytes.read(1); }), 0);
  EXPECT_NE(CodeOf([&] { writer.write("x"); }), 0);
}

}  // namespace

namespace {

TEST_F(RecordFile, OneWriterLockPerFileWhateverNameLeadsToIt) {
  tree.writeFile("c/V.DAT", Bytes(Length, 'a'));
  ASSERT_EQ(::symlink(tree.path("c/V.DAT").c_str(), tree.path("c/LINK.DAT").c_str()), 0);
  dos::RecordFile first = dos::RecordFile::Open("C:\\V.DAT", Length);
  ASSERT_TRUE(first.takeWriterLock());
  dos::RecordFile second = dos::RecordFile::Open("C:\\LINK.DAT", Length);
  EXPECT_FALSE(second.takeWriterLock());
  // Closing is enough to free the lock; the object itself lives on.
  first.close();
  EXPECT_TRUE(second.takeWriterLock()) << "the lock goes with the file that held it";
}

TEST_F(RecordFile, ManyReadersShareAFileAndAWriterAndReadersKeepEachOtherOut) {
  tree.writeFile("c/V.DAT", Bytes(Length, 'a'));
  // A growing vector relocates its elements, so a lock already taken has to survive that. Clearing
  // it later destroys the readers and frees their locks.
  std::vector<dos::RecordFile> readers;
  for (int i = 0; i < 3; ++i) {
    readers.push_back(dos::RecordFile::Open("C:\\V.DAT", Length));
    EXPECT_TRUE(readers.back().takeReaderLock()) << i;
  }
  dos::RecordFile writer = dos::RecordFile::Open("C:\\V.DAT", Length);
  EXPECT_FALSE(writer.takeWriterLock()) << "while readers read";
  readers.clear();
  ASSERT_TRUE(writer.takeWriterLock());
  dos::RecordFile late = dos::RecordFile::Open("C:\\V.DAT", Length);
  EXPECT_FALSE(late.takeReaderLock()) << "while the writer writes";
}

// What a writer killed in the middle of an append leaves: the old records,
// some or none of the new ones, NUL where the rest would go, and the mark
// naming the old length, possibly after padding to the next page.
std::string Unfinished(const std::string& old, const std::string& written, std::size_t gap) {
  char digits[17];
  // An old length of 152 becomes "0000000000000098"; with the eight letters before it the mark is
  // 24 bytes long.
  std::snprintf(digits, sizeof digits, "%016zX", old.size());
  return old + written + std::string(gap, '\0') + "LXAPPEND" + digits;
}

TEST_F(RecordFile, AnAppendThatNeverFinishedIsUndoneOnlyWhereItsMarkSaysSo) {
  const std::string old = Bytes(2 * Length, 'a');
  struct Case {
    const char* name;
    std::string content;
    std::string after;
  };
  // The old content is 152 bytes. With one new record and the mark the first case has 252, which
  // is no whole number of records, and the mark at its end leads back to 152. The last case has
  // 152 + 24 + 52 = 228 bytes, exactly three records with the mark text inside the third, so it is
  // data and stays.
  const Case cases[] = {
      {"mark behind the new records", Unfinished(old, Bytes(Length, 'N'), 0), old},
      {"nothing written yet", Unfinished(old, "", 3 * Length), old},
      {"mark after padding", Unfinished(old, Bytes(Length, 'N').substr(0, 30), Length + 10), old},
      {"into an empty file", Unfinished("", Bytes(Length, 'N'), 0), ""},
      {"a short last record of some other origin", old + "half", old + "half"},
      {"a mark text in whole records", Unfinished(old, "", 0).append(Length - 24, ' '),
       Unfinished(old, "", 0).append(Length - 24, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tree.writeFile("c/V.DAT", c.content);
    dos::RecordFile file = dos::RecordFile::Open("C:\\V.DAT", Length);
    ASSERT_TRUE(file.takeWriterLock());
    // The return value tells whether the file was changed, so it is false for the two cases that
    // stay as they are.
    EXPECT_EQ(file.undoUnfinishedAppend(), c.after != c.content);
    file.close();
    EXPECT_EQ(tree.readFile("c/V.DAT"), c.after);
  }
}

TEST_F(RecordFile, AnAppendLeavesOnlyTheRecordsWhereverThePageEnds) {
  // New lengths that end inside a page, less than a mark before a page's end
  // (the mark then needs padding) and right on a page boundary.
  for (long records : {52L, 376L, 1023L}) {
    // With pages of 4096 bytes, 53 records end at 4028, leaving 68 bytes and room for the 24 of a
    // mark. 377 records end at 28652, only 20 before the page's end at 28672. 1024 records end at
    // 77824, exactly 19 pages. Neither mark nor padding may remain once the append is done.
    SCOPED_TRACE(records);
    const std::string old = Bytes(static_cast<std::size_t>(records) * Length, 'a');
    tree.writeFile("c/V.DAT", old);
    dos::RecordFile file = dos::RecordFile::Open("C:\\V.DAT", Length);
    file.write(records + 1, Bytes(Length, 'N'));
    file.close();
    EXPECT_EQ(tree.readFile("c/V.DAT"), old + Bytes(Length, 'N'));
  }
}

}  // namespace
