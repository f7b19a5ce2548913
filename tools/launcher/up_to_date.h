#pragma once
// Whether a user's copy of an installed file is still the same as its
// original. A later start looks at every file of the disk, so the answer
// comes from what is cheap to know: the sizes and modification times, and
// the build's stamp at the end of the trainer's program file. While the
// installed build is the copied one, a file of the same size and time is
// taken as up to date without reading it; after another build was
// installed, or where only the time differs, the bytes decide.
#include <sys/stat.h>

#include <string>

namespace launcher {

enum class CopyState {
  UpToDate,         // same size, same time (and for the program, same stamp)
  OnlyTimeDiffers,  // the same bytes, another modification time
  Differs,          // missing, or other bytes
};

enum class Check {
  SizeAndTime,   // a file of the build the copy was made from
  ProgramStamp,  // the trainer's program file: size, time and the stamp
  Bytes,         // a file of another build: whatever size and time say
};

// `sourceInfo` is stat() of `source`.
CopyState CompareCopy(const std::string& source, const struct stat& sourceInfo, const std::string& target,
                      Check check);

}  // namespace launcher
