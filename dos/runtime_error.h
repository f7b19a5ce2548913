#pragma once
// Every DOS-level failure is a RuntimeError with the number the programs'
// error handlers test.
#include <stdexcept>
#include <string>
#include <string_view>

namespace dos {

namespace err {
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int DeviceTimeout = 24;
constexpr int DeviceFault = 25;
constexpr int OutOfPaper = 27;
constexpr int BadFileName = 52;
constexpr int FileNotFound = 53;
constexpr int BadFileMode = 54;
constexpr int FileAlreadyOpen = 55;
constexpr int DeviceIoError = 57;
constexpr int FileAlreadyExists = 58;
constexpr int DiskFull = 61;
constexpr int InputPastEnd = 62;
constexpr int BadRecordNumber = 63;
constexpr int TooManyFiles = 67;
constexpr int DeviceUnavailable = 68;
constexpr int PermissionDenied = 70;
constexpr int DiskNotReady = 71;
constexpr int DiskMediaError = 72;
constexpr int PathFileAccessError = 75;
constexpr int PathNotFound = 76;
}  // namespace err

class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(int code, const std::string& detail = {});
  int code() const { return code_; }

 private:
  int code_;
};

// The one table from host errno values to the codes above.
int CodeFromErrno(int errnoValue);
[[noreturn]] void ThrowErrno(int errnoValue, std::string_view what);

}  // namespace dos
