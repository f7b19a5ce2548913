#pragma once
// PRN as the standard input of a spooler command. Everything printed up to a
// form feed is one job; the next statement starts the next job, unless it
// holds nothing but form feeds: that would be a blank sheet, and is dropped.
#include <sys/types.h>

#include <string>
#include <vector>

#include "dos/printer.h"

namespace dos::detail {

class SpoolerPrinter : public PrinterDevice {
 public:
  explicit SpoolerPrinter(std::string command) : command_(std::move(command)) {}
  ~SpoolerPrinter() override;
  SpoolerPrinter(const SpoolerPrinter&) = delete;
  SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;

  // The bytes go to the spooler as UTF-8. RuntimeError 68 when the spooler
  // cannot be started or gives up at once, 57 when it stops taking the text.
  void print(std::string_view cp437Bytes) override;

 private:
  void startJob();
  // Closes the spooler's input; returns its exit status when it ended in time.
  bool endJob(int& status);
  void reapFinished();

  std::string command_;
  pid_t pid_ = -1;
  int input_ = -1;
  std::vector<pid_t> unfinished_;  // jobs still printing when their turn ended
};

}  // namespace dos::detail
