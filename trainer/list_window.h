#pragma once
// The list window: the pairs of the selected range, or the hits of a search,
// in the scrolling viewer, with printing of the range.
#include <string>
#include <string_view>

#include "trainer/run_state.h"
#include "tui/line_store.h"

namespace trainer {

// The lines the window shows (ListLines, from index 0) and where it opens
// (ListWinRow, ListWinCol) are part of the run state.

// A list built from the range has room for at least this many records.
constexpr int MinListLineCount = 43;

// linesHandedOver: ListLines already holds what to show (the search's hits);
// otherwise the lines of the range are built first.
void OpenListWindow(bool linesHandedOver);
// ListLines from FirstRecord to LastRecord, indices 0 to ListLineCount.
void BuildRangeLines();
// Prints the selected range, whatever the window shows.
void PrintRange();

// Foreign word, one blank, translation: both as stored, 77 characters.
std::string ListLine(std::string_view foreignWord, std::string_view translation);

}  // namespace trainer
