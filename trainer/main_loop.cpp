// The head of the trainer: every pass shows mode and block range, runs the
// menu bar and hands the choice to its feature. Every feature, finished or
// abandoned by an error, comes back here.
#include <cstdint>
#include <new>
#include <string>

#include "dos/runtime_error.h"
#include "pc/keys.h"
#include "trainer/error_handler.h"
#include "trainer/menu_items.h"
#include "trainer/program_menu.h"
#include "trainer/trainer.h"
#include "tui/kit.h"
#include "vocab/vocabulary.h"

namespace trainer {

namespace {

void MainLoopPass() {
  vocab::TrainerState& s = State();
  s.BlockCount = vocab::CountBlocks(s.DataFile);
  tui::StatusText = " Bitte Menüpunkt auswählen                    "_cp + ModeText() + s.RangeText;

  tui::KIT_MenuRun();
  const std::uint16_t key = tui::KIT_LastKey();
  if (key == pc::key::Esc) {
    ExitQuestion();
    return;
  }
  RunMenuChoice(key, tui::MenuSelMenu, tui::MenuSelItemArr[1]);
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
