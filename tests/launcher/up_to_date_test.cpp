#include "tools/launcher/up_to_date.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "trainer/integrity_check.h"

namespace {

namespace fs = std::filesystem;
using launcher::Check;
using launcher::CopyState;

void Write(const std::string& path, const std::string& bytes, time_t mtime) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  const struct timespec times[2] = {{mtime, 0}, {mtime, 7}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// The copy is judged by size, time and (for the program file) the build's
// stamp; its bytes are compared only where the time alone differs or
// another build was installed.
TEST(UpToDate, SizeTimeAndStampDecideBytesOnlyWhenTheTimeDiffers) {
  char pattern[] = "/tmp/lexikant_uptodate_XXXXXX";
  const std::string dir = ::mkdtemp(pattern);
  const std::string source = dir + "/original", target = dir + "/copy";
  // Two builds of one size: the same image, other stamps at the end.
  const std::string image(100, 'x');
  const std::string build1 = image + std::string(trainer::StampSize, '1');
  const std::string build3 = image + std::string(trainer::StampSize, '3');
  struct Case {
    const char* what;
    std::string original, copy;
    time_t copyTime;
    Check check;
    CopyState want;
  };
  const Case cases[] = {
      {"same size and time", "help text", "help text", 100, Check::SizeAndTime, CopyState::UpToDate},
      // Not read while the build is the same one.
      {"same size and time, bytes unread", "help text", "HELP TEXT", 100, Check::SizeAndTime,
       CopyState::UpToDate},
      {"time differs, same bytes", "help text", "help text", 200, Check::SizeAndTime,
       CopyState::OnlyTimeDiffers},
      {"time differs, other bytes", "help text", "HELP TEXT", 200, Check::SizeAndTime, CopyState::Differs},
      {"size differs", "help text", "help text 2", 100, Check::SizeAndTime, CopyState::Differs},
      // After another build the bytes decide.
      {"another build, same size and time", "help text", "HELP TEXT", 100, Check::Bytes, CopyState::Differs},
      {"another build, the file unchanged", "help text", "help text", 100, Check::Bytes, CopyState::UpToDate},
      {"same build", build1, build1, 100, Check::ProgramStamp, CopyState::UpToDate},
      {"another build, same size and time", build1, build3, 100, Check::ProgramStamp, CopyState::Differs},
      {"another build, another time", build1, build3, 200, Check::ProgramStamp, CopyState::Differs},
      {"the same build, another time", build1, build1, 200, Check::ProgramStamp, CopyState::OnlyTimeDiffers},
  };
  for (const Case& c : cases) {
    Write(source, c.original, 100);
    Write(target, c.copy, c.copyTime);
    struct stat info {};
    ASSERT_EQ(::stat(source.c_str(), &info), 0);
    EXPECT_EQ(launcher::CompareCopy(source, info, target, c.check), c.want) << c.what;
  }
  fs::remove(target);
  struct stat info {};
  ::stat(source.c_str(), &info);
  EXPECT_EQ(launcher::CompareCopy(source, info, target, Check::SizeAndTime), CopyState::Differs)
      << "missing copy";
  fs::remove_all(dir);
}

}  // namespace
