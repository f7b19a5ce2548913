#pragma once
// The typed quiz (`lexikant --schreiben`): the learner types the solution in
// place of choosing "Lösung", the answer is checked forgivingly and shown with
// its differences, and the verdict is proposed by the focus; the learner's
// own choice of "Hab ich gewusst" or "Nicht gewusst" is what counts.
#include <optional>
#include <string>

namespace trainer {

// Whether this run's quiz asks for typed answers: LEXIKANT_SCHREIBEN set and
// neither empty nor "0" (the launcher sets it for --schreiben).
bool TypedAnswersOn();

// In the open quiz window, with the question on screen: takes the answer in
// an input line at the solution's place (Enter; F1 help), then shows the
// typed text with its differences marked and the verdict. True when the
// answer is right, false otherwise (also for an empty one); nothing when the
// learner left with Esc. The caller shows the solution.
std::optional<bool> AskTypedAnswer(const std::string& solution, int fieldWidth);

}  // namespace trainer
