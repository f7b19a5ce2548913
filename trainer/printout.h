#pragma once
// What the trainer puts on paper, for learn mode and for the list: the page
// header, the record line, the empty line after every five records, and the
// printer statements under the error handler.
#include <string>
#include <string_view>

#include "pc/clock.h"

namespace trainer {

// The header lines: title and date/time (78 characters), then the rule.
std::string PrintTitleLine(const pc::DateTime& now);
std::string PrintRule();
// Foreign word first on paper, whatever the direction on screen; both fields
// as stored.
std::string PrintRecordLine(std::string_view foreignWord, std::string_view translation);

// One line to the printer under the error handler (PrintAbandoned when the
// user gives up).
void PrintStatement(const std::string& line);
// The form feed that ends a page, under the error handler as well.
void PrintFormFeed();

// The records go out in groups of five with an empty line between.
class PrintGroups {
 public:
  void restart() { inGroup_ = 0; }
  // Prints the record line, after an empty line when a group is full.
  void printRecord(std::string_view foreignWord, std::string_view translation);

 private:
  int inGroup_ = 0;  // record lines since the last empty line
};

}  // namespace trainer
