/*
 * Decides where print statements go and holds the one device in use. `PrinterFromSetting` turns a
 * setting into a file or spooler device or an error text; `InitPrinterFromEnvironment` feeds it
 * DOS_PRINTER and installs the result through `SetPrinter`. `Printer` does the same on first use
 * if nothing is installed by then, so a program that wants its name in the message for a malformed
 * value must run the initialisation beforehand.
 */
#include "dos/printer.h"

#include <cstdio>
#include <cstdlib>

#include "dos/file_printer.h"
#include "dos/runtime_error.h"
#include "dos/spooler_printer.h"

namespace dos {

namespace {

constexpr const char* PrinterVariable = "DOS_PRINTER";
constexpr const char* DefaultSpooler = "lp";
// Shown on the host's standard error before any screen exists: UTF-8.
constexpr const char* PrinterExample = "erwartet wird ein Dateiname oder |Befehl, z. B. DOS_PRINTER=|lp";

std::unique_ptr<PrinterDevice>& InstalledPrinter() {
  static std::unique_ptr<PrinterDevice> device;
  return device;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

std::unique_ptr<PrinterDevice> PrinterFromSetting(const char* value, std::string* error) {
  if (!value) return std::make_unique<detail::SpoolerPrinter>(DefaultSpooler);
  const std::string_view setting(value);
  if (IsBlank(setting)) {
    if (error) *error = std::string(PrinterVariable) + " ist leer; " + PrinterExample;
    return nullptr;
  }
  // The '|' counts only as the very first character: "|lp" runs "lp", while other text that is not
  // blank is taken whole as a file name.
  if (setting.front() == '|') {
    const std::string_view command = setting.substr(1);
    if (IsBlank(command)) {
      if (error) *error = std::string(PrinterVariable) + ": nach „|“ fehlt der Befehl; " + PrinterExample;
      return nullptr;
    }
    return std::make_unique<detail::SpoolerPrinter>(std::string(command));
  }
  return std::make_unique<detail::FilePrinter>(std::string(setting));
}

PrinterDevice& Printer() {
  if (!InstalledPrinter()) InitPrinterFromEnvironment();
  return *InstalledPrinter();
}

// Replacing a device destroys the old one, which for a spooler ends its open job.
void SetPrinter(std::unique_ptr<PrinterDevice> device) { InstalledPrinter() = std::move(device); }

void InitPrinterFromEnvironment(std::string_view programName) {
  std::string error;
  std::unique_ptr<PrinterDevice> device = PrinterFromSetting(std::getenv(PrinterVariable), &error);
  if (!device) {
    const std::string from = programName.empty() ? "" : std::string(programName) + ": ";
    std::fprintf(stderr, "%s%s\n", from.c_str(), error.c_str());
    std::exit(2);
  }
  SetPrinter(std::move(device));
}

}  // namespace dos
