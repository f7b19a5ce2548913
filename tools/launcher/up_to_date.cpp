#include "tools/launcher/up_to_date.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tools/launcher/open_file.h"
#include "trainer/integrity_check.h"

namespace launcher {

namespace {

constexpr std::size_t ChunkBytes = std::size_t{64} * 1024;

bool SameBytes(const std::string& source, const std::string& target) {
  const Fd a(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  const Fd b(::open(target.c_str(), O_RDONLY | O_CLOEXEC));
  if (a.fd < 0 || b.fd < 0) return false;
  std::vector<char> left(ChunkBytes), right(ChunkBytes);
  for (;;) {
    ssize_t gotLeft = 0, gotRight = 0;
    if (!ReadChunk(a.fd, left, gotLeft) || !ReadChunk(b.fd, right, gotRight)) return false;
    // Regular files of equal size deliver equal chunks unless one is changing.
    if (gotLeft != gotRight) return false;
    if (gotLeft == 0) return true;
    if (std::memcmp(left.data(), right.data(), static_cast<std::size_t>(gotLeft)) != 0) return false;
  }
}

}  // namespace

CopyState CompareCopy(const std::string& source, const struct stat& sourceInfo, const std::string& target,
                      Check check) {
  struct stat targetInfo {};
  if (::stat(target.c_str(), &targetInfo) != 0 || !S_ISREG(targetInfo.st_mode)) return CopyState::Differs;
  // Another size is other bytes; nothing needs to be read to know it.
  if (targetInfo.st_size != sourceInfo.st_size) return CopyState::Differs;
  const bool sameTime = targetInfo.st_mtim.tv_sec == sourceInfo.st_mtim.tv_sec &&
                        targetInfo.st_mtim.tv_nsec == sourceInfo.st_mtim.tv_nsec;
  if (check == Check::ProgramStamp) {
    // Two builds of one size and one time still differ in their stamps.
    const auto stamp = ReadTail(source, sourceInfo.st_size, trainer::StampSize);
    if (!stamp || stamp != ReadTail(target, targetInfo.st_size, trainer::StampSize))
      return CopyState::Differs;
  }
  if (sameTime && check != Check::Bytes) return CopyState::UpToDate;
  if (!SameBytes(source, target)) return CopyState::Differs;
  return sameTime ? CopyState::UpToDate : CopyState::OnlyTimeDiffers;
}

}  // namespace launcher
