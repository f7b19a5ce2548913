// The orderly end of the trainer: the exit question and ShutDown, the one
// door out of the program.
#include "dos/files.h"
#include "dos/printer.h"
#include "pc/cp437.h"
#include "trainer/error_handler.h"
#include "trainer/printout.h"
#include "trainer/program_menu.h"
#include "trainer/review.h"
#include "trainer/speech.h"
#include "trainer/trainer.h"
#include "tui/colors.h"
#include "tui/kit.h"

namespace trainer {

namespace {

// A page that learn mode began is pushed out of the printer.
void EjectLearnPage() {
  if (LearnPrintHeaderDone == 0 || LearnPrintPending == 0) return;
  try {
    PrintFormFeed();
  } catch (const PrintAbandoned&) {
    // The handler has told the user; the program ends all the same.
  }
}

}  // namespace

void ExitQuestion() {
  tui::StatusText = " Bitte Frage beantworten";
  MsgResult = static_cast<std::int16_t>(tui::KIT_MsgBox("Soll Lexikant wirklich beendet werden ?", "", '?'));
  switch (MsgResult) {
    case 1: EjectLearnPage(); ShutDown();
    case 3: tui::KIT_Help(MessageHelpFile, "ende"); break;
    default: break;
  }
}

void ShutDown(int status) {
  StopSpeech();
  State().DataFile.close();
  CloseLearningRecord();
  dos::CloseAllFiles();
  tui::KIT_ClearScreen(tui::color::PlainScreen);
  tui::KIT_Refresh();
  throw ProgramEnded{status};
}

}  // namespace trainer
