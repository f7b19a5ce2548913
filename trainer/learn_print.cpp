#include "trainer/learn_print.h"

#include <cstdint>
#include <cstdio>

#include "dos/printer.h"
#include "pc/cp437.h"
#include "trainer/error_handler.h"
#include "trainer/trainer.h"
#include "tui/kit.h"

namespace trainer {

namespace {

constexpr std::size_t TitleWidth = 61;
constexpr int RuleWidth = 78;
constexpr int GroupSize = 5;

// Lines printed since the last empty separator line; lives for the run.
std::int16_t LearnPrintCount = 0;

void PrintStatement(const std::string& line) {
  PrinterStatement([&] { dos::PrintLine(line); });
}

}  // namespace

std::string LearnPrintTitleLine(const pc::DateTime& now) {
  std::string line = "Lexikant 2.2 - Das Lernprogramm !";
  line.resize(TitleWidth, ' ');
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02d.%02d.%04d  %02d:%02d", now.day % 100, now.month % 100,
                now.year % 10000, now.hour % 100, now.minute % 100);
  return line + stamp;
}

std::string PrintRule() { return std::string(RuleWidth, '\xC4'); }

std::string LearnPrintRecordLine(const vocab::VocabularyRecord& record) {
  return record.ForeignWord + "   " + record.Translation;
}

void PrintLearnRecord(const vocab::VocabularyRecord& record) {
  try {
    if (LearnPrintHeaderDone == 0) {
      // The flag goes up before the header is printed, so a header that
      // failed is not repeated; the group count starts with the run's list.
      LearnPrintHeaderDone = 1;
      LearnPrintCount = 0;
      PrintStatement(LearnPrintTitleLine(tui::KIT_Clock().now()));
      PrintStatement(PrintRule());
      PrintStatement("");
    }
    if (LearnPrintCount == GroupSize) {
      LearnPrintCount = 0;
      PrintStatement("");
    }
    ++LearnPrintCount;
    PrintStatement(LearnPrintRecordLine(record));
    LearnPrintPending = 1;
  } catch (const PrintAbandoned&) {
    // Back in the learn loop; the pair that failed is not printed again.
  }
}

}  // namespace trainer
