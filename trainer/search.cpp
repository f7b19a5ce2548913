// The search: a term looked for in both fields of every pair of the whole
// file, whatever range is selected; the hits go to the list window.
#include "trainer/search.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "pc/cp437.h"
#include "pc/upper_case.h"
#include "trainer/colors.h"
#include "trainer/list_window.h"
#include "trainer/menu_items.h"
#include "trainer/record_pass.h"
#include "trainer/trainer.h"
#include "tui/dialog_loop.h"
#include "tui/kit.h"
#include "vocab/vocabulary.h"

namespace trainer {

namespace {

constexpr int SearchHeight = 10;
constexpr int SearchWidth = 45;
constexpr int SearchTermWidth = 25;

void UpperInto(std::string_view text, std::string& out) {
  out.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    out[i] = static_cast<char>(pc::UpperCaseTable[static_cast<unsigned char>(text[i])]);
}

void ReportNothingFound() {
  MsgResult = static_cast<std::int16_t>(
      tui::KIT_MsgBox("Suchbegriff nicht gefunden !", "Habe die Suche beendet", 'i'));
  if (MsgResult == 2) tui::KIT_Help(MessageHelpFile, "suchenende");
}

// Runs the search for a non-empty term. The search window is closed on
// return; with hits the list window has been shown.
void SearchFor(const std::string& term) {
  const vocab::TrainerState& state = State();
  const std::string searchKey = SearchUpper(term);
  tui::LineStore lines;
  const std::string heading = "Suchbegriff: " + searchKey;
  lines.push_back(heading);
  lines.push_back(" ");
  tui::KIT_StatusLine(0, " Ich suche...", color::StatusLine, color::StatusHot);
  tui::KIT_Refresh();
  const int hits = AppendHits(state.DataFile, vocab::RecordCount(state.DataFile), searchKey, lines);
  tui::KIT_WinClose();
  if (hits == 0) {
    ReportNothingFound();
    return;
  }
  lines.set(0, heading + " (" + vocab::NumberText(hits) + " mal gefunden)");
  // The viewer never shows the last entry of its list and lets the cursor
  // move only in a list longer than its window: empty entries after the
  // hits, as many as a list of the range has, keep every hit in view.
  lines.resize(std::max(lines.size() + 1, static_cast<std::size_t>(MinListLineCount) + 1));
  ListLines.clear();
  ListLines = std::move(lines);
  OpenListWindow(true);
}

}  // namespace

std::string SearchUpper(std::string_view text) {
  std::string out;
  UpperInto(text, out);
  return out;
}

int AppendHits(const dos::RecordFile& file, int recordCount, std::string_view searchKey,
               tui::LineStore& lines) {
  int hits = 0;
  std::string upper;
  const auto contains = [&](std::string_view field) {
    UpperInto(field, upper);
    return upper.find(searchKey) != std::string::npos;
  };
  ForEachRecord(file, 1, recordCount, [&](int, std::string_view foreignWord, std::string_view translation) {
    // Each record gives one line, even when both fields hold the term.
    if (!contains(foreignWord) && !contains(translation)) return;
    lines.push_back(ListLine(foreignWord, translation));
    ++hits;
  });
  return hits;
}

void Search() {
  State().ActiveFeature = vocab::SearchFeature;
  std::string searchTerm;
  int row = 0;
  int col = 0;
  tui::KIT_WinOpen(row, col, SearchHeight, SearchWidth, " Suchen ", tui::KIT_DialogColors().frameStyle);
  const int termLine = tui::KIT_InputLine(3, 2, "Such^begriff:", 3, 15, SearchTermWidth, searchTerm);
  const int helpButton = tui::KIT_Button(7, 4, "    ^Hilfe     ");
  const int closeButton = tui::KIT_Button(7, 25, "  ^Schließen   "_cp);

  // The prompt: an empty term, given with Enter or Tab, asks again.
  const auto prompt = [&] {
    tui::StatusText = " Bitte Suchbegriff eingeben";
    searchTerm.clear();
    tui::KIT_DefaultButton(termLine);
  };
  prompt();
  bool searched = false;
  tui::DialogRules rules;
  rules.helpFile = MainHelpFile;
  rules.helpTopic = HelpTopicOf(Search);
  rules.helpButton = helpButton;
  rules.onEnter = [&](int control) {
    if (control == termLine) {
      if (searchTerm.empty()) {
        prompt();
        return tui::DialogStep::Stay;
      }
      SearchFor(searchTerm);  // closes the search window
      searched = true;
      return tui::DialogStep::Leave;
    }
    return control == closeButton ? tui::DialogStep::Leave : tui::DialogStep::Stay;
  };
  tui::KIT_DialogLoop(rules);
  if (!searched) tui::KIT_WinClose();
}

}  // namespace trainer
