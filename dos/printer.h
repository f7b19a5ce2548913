#pragma once
// The printer device PRN. Each call of `print` is one print statement: it
// succeeds whole or fails with a RuntimeError (25 device fault, 27 out of
// paper, 57 device I/O error, 68 device unavailable).
#include <memory>
#include <string>
#include <string_view>

namespace dos {

class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  virtual void print(std::string_view cp437Bytes) = 0;
};

// DOS_PRINTER: a file name (bytes appended exactly as given) or "|command"
// (the command is fed UTF-8); unset means "|lp". Empty with `error` set when
// the value is malformed.
std::unique_ptr<PrinterDevice> PrinterFromSetting(const char* value, std::string* error);

// The device the programs print to.
PrinterDevice& Printer();
void SetPrinter(std::unique_ptr<PrinterDevice> device);
// From DOS_PRINTER; on a malformed value prints one German message on
// standard error, after `programName` when one is given, and exits with
// status 2.
void InitPrinterFromEnvironment(std::string_view programName = {});

// One line with CR LF, as one statement.
inline void PrintLine(std::string_view text) { Printer().print(std::string(text) + "\r\n"); }

// Test printer: keeps every byte; statement number `failAt` (1-based,
// counted over the device's life) fails with `failCode`, once or always.
class RecordingPrinter : public PrinterDevice {
 public:
  void print(std::string_view bytes) override;
  void failOn(int statement, int code, bool repeat = false) {
    failAt = statement;
    failCode = code;
    failRepeat = repeat;
  }
  std::string bytes;
  int statements = 0;
  int failAt = 0;
  int failCode = 0;
  bool failRepeat = false;
};

}  // namespace dos
