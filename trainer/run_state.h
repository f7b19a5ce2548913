#pragma once
// Everything the trainer keeps for the length of one run, in one place and
// reset as one at start-up: the shared state of the features and what the
// single features remember from one call to the next.
#include <cstdint>
#include <string>

#include "trainer/printout.h"
#include "tui/line_store.h"
#include "vocab/trainer_state.h"

namespace trainer {

struct RunState {
  vocab::TrainerState state;
  std::string mainHelpFile;
  std::string messageHelpFile;
  std::int16_t msgResult = 0;  // the answer of the last message box
  // Learn mode's printout runs for the whole run under one page header.
  std::int16_t learnPrintHeaderDone = 0;
  std::int16_t learnPrintPending = 0;  // a page is begun and wants its form feed
  PrintGroups learnPrintGroups;
  // The list window's lines, and where it opens: 0 until it first opened in
  // this run, then wherever the user last dragged it.
  tui::LineStore listLines;
  int listWinRow = 0;
  int listWinCol = 0;
};

extern RunState TheRun;
// Back to the state of a fresh run.
void ResetRunState();

// The names the features use for the parts of the run state.
inline std::string& MainHelpFile = TheRun.mainHelpFile;
inline std::string& MessageHelpFile = TheRun.messageHelpFile;
inline std::int16_t& MsgResult = TheRun.msgResult;
inline std::int16_t& LearnPrintHeaderDone = TheRun.learnPrintHeaderDone;
inline std::int16_t& LearnPrintPending = TheRun.learnPrintPending;
inline tui::LineStore& ListLines = TheRun.listLines;
inline int& ListWinRow = TheRun.listWinRow;
inline int& ListWinCol = TheRun.listWinCol;

}  // namespace trainer
