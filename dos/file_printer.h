#pragma once
// PRN as a host file or device: every statement is appended byte for byte.
#include <string>

#include "dos/printer.h"

namespace dos::detail {

class FilePrinter : public PrinterDevice {
 public:
  explicit FilePrinter(std::string hostPath) : path_(std::move(hostPath)) {}
  // RuntimeError 68 when the file cannot be opened, 57 when the write fails
  // (the file then ends where it ended before the statement) and when a FIFO
  // has no reader or its reader goes away.
  void print(std::string_view cp437Bytes) override;

 private:
  std::string path_;
};

}  // namespace dos::detail
