#pragma once
// What the help window keeps between two calls of KIT_Help (declared in
// kit.h): the pages shown last, for Alt+F1 and the topic "..".
namespace tui {

// Forgets the pages shown so far, as at program start; KIT_Init forgets them
// too, so one scenario's way back does not reach into the next.
void ResetHelpHistory();

}  // namespace tui
