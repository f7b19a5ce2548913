#pragma once
// The loop every dialog of the two programs runs: the toolkit's dialog is run
// again and again, and only what a feature does with a control is left to the
// feature. The rules are kept here once:
//   F1 shows the feature's help page (when it has one),
//   Esc leaves (unless the feature answers Esc itself),
//   a control acts only when the dialog reports it with Enter,
//   any other key runs the dialog again.
#include <cstdint>
#include <functional>
#include <string>

namespace tui {

// What a handler asks of the loop after it has acted.
enum class DialogStep { Stay, Leave };

// The control and the key the loop ended with (the key is Esc when Esc left).
struct DialogEnd {
  int control = 0;
  std::uint16_t key = 0;
};

struct DialogRules {
  // F1, and Enter on helpButton, show this page; without a file F1 is a key
  // like any other.
  std::string helpFile;
  std::string helpTopic;
  int helpButton = 0;
  // Runs before every run of the dialog: what the feature shows anew each time.
  std::function<void()> beforeRun;
  // Runs after every run, whatever the key: what the controls wrote at once.
  std::function<void()> afterRun;
  // Esc; without a handler Esc leaves.
  std::function<DialogStep()> onEsc;
  // A control reported with Enter.
  std::function<DialogStep(int control)> onEnter;
};

// Runs the open dialog under the rules above until Esc or a handler leaves.
DialogEnd KIT_DialogLoop(const DialogRules& rules);

}  // namespace tui
