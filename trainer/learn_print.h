#pragma once
// Learn mode's printout: one running list for the whole program run, under
// one page header, in groups of five pairs.
#include <string>

#include "pc/clock.h"
#include "vocab/vocabulary.h"

namespace trainer {

// The three header lines: title and date/time (78 characters), the rule, an
// empty line.
std::string LearnPrintTitleLine(const pc::DateTime& now);
std::string PrintRule();
// Foreign word first on paper, whatever the direction on screen.
std::string LearnPrintRecordLine(const vocab::VocabularyRecord& record);

// Prints one pair (the header first in a run, an empty line after every five).
// A printer failure is handled by the error handler; learn mode then goes on
// with the same pair on screen.
void PrintLearnRecord(const vocab::VocabularyRecord& record);

}  // namespace trainer
