/*
 * Builds the lines for paper as plain strings and sends them out through PrinterStatement, while
 * PrintGroups counts record lines to place the empty ones.
 */
#include "trainer/printout.h"

#include <cstdio>

#include "dos/printer.h"
#include "trainer/error_handler.h"

namespace trainer {

namespace {

constexpr std::size_t TitleWidth = 61;
constexpr int RuleWidth = 78;
constexpr int GroupSize = 5;
constexpr char FormFeed = '\f';

}  // namespace

std::string PrintTitleLine(const pc::DateTime& now) {
  std::string line = "Lexikant 2.2 - Das Lernprogramm !";
  line.resize(TitleWidth, ' ');
  char stamp[32];
  // The stamp is 17 characters, so with the title padded to 61 the line is as wide as the rule,
  // 78.
  std::snprintf(stamp, sizeof stamp, "%02d.%02d.%04d  %02d:%02d", now.day % 100, now.month % 100,
                now.year % 10000, now.hour % 100, now.minute % 100);
  return line + stamp;
}

std::string PrintRule() { return std::string(RuleWidth, '\xC4'); }

std::string PrintRecordLine(std::string_view foreignWord, std::string_view translation) {
  std::string line;
  line.reserve(foreignWord.size() + 3 + translation.size());
  line.append(foreignWord).append("   ").append(translation);
  return line;
}

void PrintStatement(const std::string& line) {
  PrinterStatement([&] { dos::PrintLine(line); });
}

void PrintFormFeed() {
  PrinterStatement([] { dos::Printer().print(std::string(1, FormFeed)); });
}

void PrintGroups::printRecord(std::string_view foreignWord, std::string_view translation) {
  // The empty line waits for the sixth record, so a run of exactly five ends without one. The
  // count restarts before printing, so it stays reset if that statement throws.
  if (inGroup_ == GroupSize) {
    inGroup_ = 0;
    PrintStatement("");
  }
  ++inGroup_;
  PrintStatement(PrintRecordLine(foreignWord, translation));
}

}  // namespace trainer
