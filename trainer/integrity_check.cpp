/*
 * Seals a program file with a checksum and later tells whether the file still matches it. Sealing
 * looks for a stamp at the tail, sums the bytes before it and writes a fresh stamp at that point;
 * checking maps the file, parses its tail and sums the same range. Both go through ParseStamp and
 * Crc32, so the layout MakeStamp writes has to stay in step with what ParseStamp reads.
 */
#include "trainer/integrity_check.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace trainer {

namespace {

// Large reads keep the start-up check to a handful of system calls.
constexpr std::size_t ChunkSize = std::size_t{256} * 1024;
// Bit-reversed form, which goes with the right shifts below: the low bit of each byte is taken
// first.
constexpr std::uint32_t CrcPolynomial = 0xEDB88320u;

// Eight tables let the checksum take eight bytes per step instead of one:
// table k holds the remainder of a byte followed by k zero bytes.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables() {
  CrcTables tables{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    // For i = 128, seven shifts bring c to 1 and the eighth step yields the polynomial itself, so
    // tables[0][128] is 0xEDB88320.
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? CrcPolynomial ^ (c >> 1) : c >> 1;
    tables[0][i] = c;
  }
  // Needs table 0 complete, because the low byte of a previous entry can index any place in it.
  for (std::uint32_t i = 0; i < 256; ++i) {
    for (std::size_t k = 1; k < tables.size(); ++k) {
      const std::uint32_t previous = tables[k - 1][i];
      tables[k][i] = tables[0][previous & 0xFF] ^ (previous >> 8);
    }
  }
  return tables;
}
constexpr CrcTables Tables = MakeCrcTables();

// Built from shifts, so the value is the same on any host byte order and p needs no alignment.
std::uint32_t LoadLittleEndian32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void PutLittleEndian(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint64_t GetLittleEndian(std::string_view in, int bytes) {
  std::uint64_t value = 0;
  // Starts at the highest byte: 34 12 (hex) gives 0x12, then 0x1234. The view must hold at least
  // `bytes` bytes.
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(in[i]);
  return value;
}

struct StampFields {
  std::uint64_t length = 0;
  std::uint32_t crc = 0;
};

// The stamp at the end of a file of `fileSize` bytes, when the tail is one.
bool ParseStamp(std::string_view tail, std::uint64_t fileSize, StampFields& fields) {
  if (tail.size() != StampSize || tail.substr(0, StampMark.size()) != StampMark) return false;
  fields.length = GetLittleEndian(tail.substr(StampMark.size()), 8);
  fields.crc = static_cast<std::uint32_t>(GetLittleEndian(tail.substr(StampMark.size() + 8), 4));
  // A file of 1020 bytes must record length 1000. This rejects a mark that stands there by chance
  // and keeps the length within the file for the checksum that follows.
  return fields.length + StampSize == fileSize;
}

// Checksum of the first `length` bytes of the stream, read in chunks so a
// large program never sits in memory whole.
bool ChecksumOfPrefix(std::istream& in, std::uint64_t length, std::uint32_t& crc) {
  std::vector<char> buffer(ChunkSize);
  crc = 0;
  in.seekg(0);
  while (length > 0) {
    // The minimum is taken in 64 bits before narrowing, so a large length is not cut down first.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(length, ChunkSize));
    in.read(buffer.data(), static_cast<std::streamsize>(want));
    // A short read fails the whole sum; crc then holds only a partial value.
    if (static_cast<std::size_t>(in.gcount()) != want) return false;
    crc = Crc32(crc, std::string_view(buffer.data(), want));
    length -= want;
  }
  return true;
}

bool ReadTail(std::istream& in, std::uint64_t fileSize, std::string& tail) {
  tail.assign(StampSize, '\0');
  // Has to come before the subtraction, which would wrap around for a shorter file.
  if (fileSize < StampSize) return false;
  in.seekg(static_cast<std::streamoff>(fileSize - StampSize));
  in.read(tail.data(), static_cast<std::streamsize>(StampSize));
  return static_cast<std::size_t>(in.gcount()) == StampSize;
}

std::uint64_t StreamSize(std::istream& in) {
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  return end < 0 ? 0 : static_cast<std::uint64_t>(end);
}

}  // namespace

// The complement on entry undoes the one on exit, so summing two pieces in turn equals summing
// them joined. No bytes leave crc unchanged.
std::uint32_t Crc32(std::uint32_t crc, std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  crc = ~crc;
  // Twenty bytes take two steps of eight, then four single ones.
  while (n >= 8) {
    const std::uint32_t low = LoadLittleEndian32(p) ^ crc;
    const std::uint32_t high = LoadLittleEndian32(p + 4);
    // The first byte has seven more behind it in this step and so uses table 7, the last uses
    // table 0. The old remainder is 32 bits wide and is mixed into the first four bytes only.
    crc = Tables[7][low & 0xFF] ^ Tables[6][(low >> 8) & 0xFF] ^ Tables[5][(low >> 16) & 0xFF] ^
          Tables[4][low >> 24] ^ Tables[3][high & 0xFF] ^ Tables[2][(high >> 8) & 0xFF] ^
          Tables[1][(high >> 16) & 0xFF] ^ Tables[0][high >> 24];
    p += 8;
    n -= 8;
  }
  while (n-- > 0) crc = Tables[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::string MakeStamp(std::uint64_t length, std::uint32_t crc) {
  std::string stamp(StampMark);
  PutLittleEndian(stamp, length, 8);
  PutLittleEndian(stamp, crc, 4);
  return stamp;
}

// Expects an image without a stamp; one already there would be summed as ordinary bytes and
// followed by a second.
std::string StampedImage(std::string_view image) {
  return std::string(image) + MakeStamp(image.size(), Crc32(0, image));
}

bool StampFile(const std::string& hostPath, std::string* error) {
  // Opening for both reading and writing keeps the contents and does not create a missing file.
  std::fstream file(hostPath, std::ios::in | std::ios::out | std::ios::binary);
  if (!file) {
    if (error) *error = hostPath + ": " + std::strerror(errno);
    return false;
  }
  const std::uint64_t size = StreamSize(file);
  std::uint64_t imageLength = size;
  std::string tail;
  StampFields old;
  // A stamped file of 1020 bytes gives 1000 here, so the new stamp lands on the old one and the
  // size stays the same.
  if (ReadTail(file, size, tail) && ParseStamp(tail, size, old)) imageLength = old.length;
  // A failed tail read leaves the stream in an error state in which the next seek and read would
  // fail too.
  file.clear();
  std::uint32_t crc = 0;
  if (!ChecksumOfPrefix(file, imageLength, crc)) {
    if (error) *error = hostPath + ": cannot be read";
    return false;
  }
  file.clear();
  // Besides finding the place, this seek is required between reading and writing on one file
  // stream.
  file.seekp(static_cast<std::streamoff>(imageLength));
  const std::string stamp = MakeStamp(imageLength, crc);
  file.write(stamp.data(), static_cast<std::streamsize>(stamp.size()));
  // Flushed before the test, so that a failure to write out buffered bytes is seen there.
  file.flush();
  if (!file) {
    if (error) *error = hostPath + ": cannot be written";
    return false;
  }
  return true;
}

// The file is mapped rather than read: its pages are in the page cache after
// the program was loaded, and the checksum runs over them without a copy.
bool ProgramFileIntact(const std::string& hostPath) {
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  void* mapped = MAP_FAILED;
  // The size test keeps the tail offset below from wrapping; a mapping stays valid after its
  // descriptor is closed.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<std::uint64_t>(info.st_size) >= StampSize)
    mapped = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (mapped == MAP_FAILED) return false;
  const auto size = static_cast<std::uint64_t>(info.st_size);
  const std::string_view bytes(static_cast<const char*>(mapped), static_cast<std::size_t>(size));
  StampFields stamp;
  // The stamp is parsed first, since its length bounds the sum. The result is settled before
  // unmapping, as `bytes` points into the mapping.
  const bool intact = ParseStamp(bytes.substr(size - StampSize), size, stamp) &&
                      Crc32(0, bytes.substr(0, static_cast<std::size_t>(stamp.length))) == stamp.crc;
  ::munmap(mapped, static_cast<std::size_t>(size));
  return intact;
}

}  // namespace trainer
