#pragma once
// Reading the pairs aloud (`lexikant --sprechen`): each side in its own
// language through espeak-ng, without waiting for it. A new text stops the
// one still being spoken; the voice runs in a session of its own, away from
// the terminal, and dies with the trainer.
#include <ostream>
#include <string>
#include <vector>

namespace trainer {

// One text in its language, an espeak-ng voice ("de", "fr", ...); cp437.
struct Utterance {
  std::string text;
  std::string language;
};

// Whether this run speaks: LEXIKANT_SPRECHEN set and neither empty nor "0",
// and espeak-ng found on PATH.
bool SpeechOn();
// Before the screen starts: with speech asked for but no espeak-ng on PATH,
// one German line to `err`; the trainer then runs without speech.
void PrepareSpeech(std::ostream& err);

// The language of the foreign words: the user's LEXIKANT_SPRACHE, else
// LEXIKANT_SAMMLUNG_SPRACHE, set by the launcher from the collection, else
// "en".
std::string ForeignLanguage();
inline const char* const GermanLanguage = "de";

// Speaks `now` (notes in brackets left out, blank texts skipped) and keeps
// `again` for SpeakAgain (F5: the pair as it stands on screen).
void Speak(const std::vector<Utterance>& now, const std::vector<Utterance>& again);
void SpeakAgain();
// For a dialog's afterRun: F5 speaks the pair again (and a voice that has
// finished is taken back).
void SpeakAgainOnF5();
// Stops the voice and forgets the pair (the end of a feature or the run).
void StopSpeech();

}  // namespace trainer
