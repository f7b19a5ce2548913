// The head of the trainer: every pass shows mode and block range, runs the
// menu bar and hands the choice to its feature. Every feature, finished or
// abandoned by an error, comes back here.
#include <new>
#include <string>

#include "dos/runtime_error.h"
#include "pc/keys.h"
#include "trainer/error_handler.h"
#include "trainer/program_menu.h"
#include "trainer/trainer.h"
#include "tui/kit.h"
#include "vocab/vocabulary.h"

namespace trainer {

namespace {

enum Menu { ProgramMenu = 1, VocabularyMenu = 2, HelpMenu = 3 };

void ShowMainHelp() { tui::KIT_Help(MainHelpFile, "Lexikant-Hilfe"); }

void RunMenuChoice(int menu, int item) {
  switch (menu) {
    case ProgramMenu:
      switch (item) {
        case 1: InfoBox(); break;
        case 2: RunDosShell(); break;
        case 4: ExitQuestion(); break;
      }
      break;
    case VocabularyMenu:
      switch (item) {
        case 1: SettingsDialog(); break;
        case 3: LearnMode(); break;
        case 4: Quiz(); break;
        case 5: Search(); break;
        case 7: RecordEditor(); break;
        case 8: ListWindow(); break;
      }
      break;
    case HelpMenu:
      switch (item) {
        case 1: ShowMainHelp(); break;
        case 3: tui::KIT_Help(MainHelpFile, "Hilfe über Hilfe"_cp); break;
      }
      break;
  }
}

void MainLoopPass() {
  vocab::TrainerState& s = State();
  s.BlockCount = vocab::CountBlocks(s.DataFile);
  tui::StatusText = " Bitte Menüpunkt auswählen                    "_cp + ModeText() + s.RangeText;

  tui::KIT_MenuRun();
  switch (tui::KIT_LastKey()) {
    case pc::key::F1: ShowMainHelp(); break;
    case pc::key::F2: LearnMode(); break;
    case pc::key::F3: Quiz(); break;
    case pc::key::F4: Search(); break;
    case pc::key::Esc: ExitQuestion(); break;
    case pc::key::Enter: RunMenuChoice(tui::MenuSelMenu, tui::MenuSelItemArr[1]); break;
    default: break;
  }
}

// The handler either ends the program, asks for the next pass, or lets the
// failed statement be skipped, which at this level is the next pass too.
void Handle(const dos::RuntimeError& error) {
  try {
    HandleRuntimeError(error);
  } catch (const ResumeMainLoop&) {
  }
}

}  // namespace

void MainLoop() {
  for (;;) {
    const int depth = tui::KIT_WindowDepth();
    try {
      MainLoopPass();
    } catch (const ResumeMainLoop&) {
    } catch (const PrintAbandoned&) {
      // A print action given up outside a print run: nothing more to do.
    } catch (const dos::RuntimeError& error) {
      Handle(error);
    } catch (const std::bad_alloc&) {
      Handle(dos::RuntimeError(dos::err::OutOfMemory));
    }
    // What an abandoned feature left open must not stay on the screen.
    tui::KIT_CloseWindowsTo(depth);
  }
}

}  // namespace trainer
