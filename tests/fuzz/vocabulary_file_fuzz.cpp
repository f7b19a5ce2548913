// libFuzzer target for the vocabulary file as the trainer reads it: any bytes
// in vokabel.dat, behind a run of empty records of any length. Every record
// read keeps the field widths and is exactly the file's bytes (NUL beyond
// the end), the counts agree with the length, and a record appended after
// the last one counts as one more and leaves the others alone.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/runtime_error.h"
#include "fuzz_temp_dir.h"
#include "vocab/vocabulary.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

const std::string& DriveRoot() {
  static const std::string root = [] {
    const std::string directory = fuzzing::TempDir("vocabulary_file_fuzz");
    dos::InitDrives({{'C', directory}});
    return directory;
  }();
  return root;
}

// The bytes the file holds at `offset`, NUL where it holds none.
std::string Expected(const std::string& tail, std::int64_t holeBytes, std::int64_t offset,
                     std::size_t count) {
  std::string out(count, '\0');
  for (std::size_t i = 0; i < count; ++i) {
    const std::int64_t at = offset + static_cast<std::int64_t>(i) - holeBytes;
    if (at >= 0 && at < static_cast<std::int64_t>(tail.size())) out[i] = tail[static_cast<std::size_t>(at)];
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = DriveRoot() + "/vokabel.dat";
  // The first two bytes give the empty records in front (up to beyond what
  // record numbers reach), the rest is the file's tail.
  std::int64_t holeRecords = 0;
  if (size >= 2) {
    holeRecords = (data[0] | (data[1] << 8)) % 40000;
    data += 2;
    size -= 2;
  }
  const std::string tail(reinterpret_cast<const char*>(data), size);
  const std::int64_t holeBytes = holeRecords * vocab::RecordLength;
  {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Require(fd >= 0);
    Require(::pwrite(fd, tail.data(), tail.size(), holeBytes) == static_cast<ssize_t>(tail.size()));
    Require(::ftruncate(fd, holeBytes + static_cast<off_t>(tail.size())) == 0);
    ::close(fd);
  }
  const std::int64_t length = holeBytes + static_cast<std::int64_t>(tail.size());

  dos::RecordFile file = vocab::OpenVocabularyFile("C:\\");
  Require(file.isOpen() && file.length() == length);
  const int count = vocab::RecordCount(file);
  const std::int64_t rounded = (length + vocab::RecordLength / 2) / vocab::RecordLength;
  Require(count == std::min<std::int64_t>(rounded, vocab::MaxRecords));
  Require(count >= 0 && count <= vocab::MaxRecords);
  const int blocks = vocab::CountBlocks(file);
  Require(blocks == (count + vocab::BlockSize - 1) / vocab::BlockSize);
  Require(count == 0 ||
          (vocab::BlockFirstRecord(blocks) <= count && count <= vocab::BlockLastRecord(blocks)));

  // Around the tail, around the end, and a few beyond it.
  const auto check = [&](int n) {
    if (n < 1) return;
    const vocab::VocabularyRecord record = vocab::ReadRecord(file, n);
    Require(record.ForeignWord.size() == vocab::ForeignWordWidth);
    Require(record.Translation.size() == vocab::TranslationWidth);
    const std::int64_t at = std::int64_t{n - 1} * vocab::RecordLength;
    Require(record.ForeignWord + record.Translation == Expected(tail, holeBytes, at, vocab::RecordLength));
  };
  const int firstOfTail = static_cast<int>(holeRecords) + 1;
  for (int n = firstOfTail - 1; n <= firstOfTail + static_cast<int>(tail.size()) / vocab::RecordLength + 2;
       ++n) {
    check(n);
  }
  for (int n : {1, count - 1, count, count + 1, vocab::MaxRecords, vocab::MaxRecords + 1}) check(n);
  if (count > 0) {
    const long first = std::max(1, count - 3);
    const std::string run = file.readRecords(first, 5);
    Require(run == Expected(tail, holeBytes, (first - 1) * vocab::RecordLength, 5 * vocab::RecordLength));
  }
  for (int n : {0, -1}) {
    try {
      vocab::ReadRecord(file, n);
      Require(false);
    } catch (const dos::RuntimeError&) {
    }
  }

  // The editor's append: record count + 1.
  if (count < vocab::MaxRecords) {
    const long from = std::max(1, count - 3);
    const std::string before = file.readRecords(from, count - from + 1);
    vocab::WriteRecord(file, count + 1, "Wort", "Übersetzung");
    Require(vocab::RecordCount(file) == count + 1);
    Require(file.length() == std::int64_t{count + 1} * vocab::RecordLength);
    Require(file.readRecords(from, count - from + 1) == before);
    const vocab::VocabularyRecord added = vocab::ReadRecord(file, count + 1);
    Require(added.ForeignWord == "Wort" + std::string(vocab::ForeignWordWidth - 4, ' '));
  }
  return 0;
}
