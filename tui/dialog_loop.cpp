/*
 * Repeats the toolkit's dialog run until Esc or a handler ends it, dealing with help and Esc
 * before the feature's own answer to Enter.
 */
#include "tui/dialog_loop.h"

#include "pc/keys.h"
#include "tui/kit.h"

namespace tui {

namespace {

void ShowHelp(const DialogRules& rules) { KIT_Help(rules.helpFile, rules.helpTopic); }

}  // namespace

DialogEnd KIT_DialogLoop(const DialogRules& rules) {
  for (;;) {
    if (rules.beforeRun) rules.beforeRun();
    // The braces evaluate left to right, so KIT_LastKey is read after the run that sets it.
    const DialogEnd end{KIT_DialogRun(), KIT_LastKey()};
    if (rules.afterRun) rules.afterRun();
    if (end.key == pc::key::F1 && !rules.helpFile.empty()) {
      ShowHelp(rules);
      continue;
    }
    if (end.key == pc::key::Esc) {
      if (!rules.onEsc || rules.onEsc() == DialogStep::Leave) return end;
      continue;
    }
    if (end.key != pc::key::Enter) continue;
    if (rules.helpButton != 0 && end.control == rules.helpButton) {
      ShowHelp(rules);
      continue;
    }
    if (rules.onEnter && rules.onEnter(end.control) == DialogStep::Leave) return end;
  }
}

}  // namespace tui
