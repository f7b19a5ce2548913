// The " Einstellungen " dialog: the range of blocks to work on and the
// direction in which learn mode and the quiz show the pairs.
#include "trainer/settings_dialog.h"

#include <string>
#include <utility>
#include <vector>

#include "pc/cp437.h"
#include "trainer/colors.h"
#include "trainer/menu_items.h"
#include "trainer/trainer.h"
#include "tui/dialog_loop.h"
#include "tui/kit.h"
#include "vocab/vocabulary.h"

namespace trainer {

namespace {

// The numbers of the dialog's controls.
struct SettingsControls {
  int fromList = 0, toList = 0, foreignFirst = 0, germanFirst = 0, help = 0, ok = 0;
};

constexpr int SettingsHeight = 17;
constexpr int SettingsWidth = 45;
constexpr int BlockListRows = 4;
const std::string ValueBlank = "   ";

// Entry 0 stays empty: the list fields show the entries from 1 up to the
// first empty one, so a file without blocks gives empty lists.
std::vector<std::string> BlockList(int blockCount) {
  std::vector<std::string> list(static_cast<std::size_t>(blockCount) + 1);
  for (int block = 1; block <= blockCount; ++block)
    list[static_cast<std::size_t>(block)] = vocab::NumberText(block);
  return list;
}

void ShowValue(int col, int value) {
  tui::KIT_Text(3, col, ValueBlank);
  tui::KIT_Text(3, col, vocab::NumberText(value));
}

SettingsControls AddSettingsControls(const std::vector<std::string>& blocks, int& fromBlock, int& toBlock) {
  SettingsControls controls;
  controls.fromList = tui::KIT_ListField(3, 10, "^von Block", 4, 13, BlockListRows, blocks, fromBlock, 0);
  controls.toList = tui::KIT_ListField(3, 24, "^bis Block", 4, 27, BlockListRows, blocks, toBlock, 0);
  controls.foreignFirst = tui::KIT_Button(11, 5, "  ^Fremd/Dt.  ");
  controls.germanFirst = tui::KIT_Button(11, 25, "  ^Dt./Fremd  ");
  controls.help = tui::KIT_Button(14, 5, "    ^Hilfe    ");
  controls.ok = tui::KIT_Button(14, 25, "     ^OK      ");
  return controls;
}

tui::DialogStep SettingsControlEntered(vocab::TrainerState& state, const SettingsControls& controls,
                                       int control) {
  if (control == controls.fromList) {
    tui::StatusText = " Bis zu welchem Block soll's gehen ?";
  } else if (control == controls.toList) {
    tui::StatusText = " Alles OK ?";
    tui::KIT_DefaultButton(controls.ok);
  } else if (control == controls.foreignFirst) {
    state.Direction = vocab::ForeignToGerman;
    tui::StatusText = " Der Modus Fremdwort/Deutsch ist aktiv";
  } else if (control == controls.germanFirst) {
    state.Direction = vocab::GermanToForeign;
    tui::StatusText = " Der Modus Deutsch/Fremdwort ist aktiv";
  } else if (control == controls.ok) {
    state.WholeFileSelected = 0;
    return tui::DialogStep::Leave;
  }
  return tui::DialogStep::Stay;
}

}  // namespace

void ApplyBlockRange(vocab::TrainerState& state, int recordCount, bool byEditor) {
  if (state.WholeFileSelected == 1) {
    // The whole file stays selected, records the editor appended included.
    state.LastRecord = static_cast<std::int16_t>(recordCount);
    state.FirstRecord = 1;
    if (!byEditor) state.WholeFileSelected = 0;
    return;
  }
  state.WholeFileSelected = 0;
  if (state.ToBlock <= 0) {
    // No block could be chosen because the file was empty: the range is what
    // the file holds now, never records before 1.
    state.FirstRecord = 1;
    state.LastRecord = static_cast<std::int16_t>(recordCount);
    state.RangeText = " 1-" + vocab::NumberText(vocab::CountBlocksFor(recordCount));
    return;
  }
  int first = vocab::BlockFirstRecord(state.FromBlock);
  int last = vocab::BlockLastRecord(state.ToBlock);
  // A range that reaches the last block of the menu's pass takes in what the
  // file holds now; a last block of its own holds only the rest.
  if (state.ToBlock == state.BlockCount) {
    last = recordCount;
    if (recordCount % vocab::BlockSize != 0 && state.FromBlock == state.BlockCount) {
      first = recordCount - recordCount % vocab::BlockSize + 1;
    }
  }
  state.FirstRecord = static_cast<std::int16_t>(first);
  state.LastRecord = static_cast<std::int16_t>(last);
  state.RangeText = vocab::NumberText(state.FromBlock) + "-" + vocab::NumberText(state.ToBlock);
}

void RangeRefresh(bool byEditor) {
  vocab::TrainerState& state = State();
  ApplyBlockRange(state, vocab::RecordCount(state.DataFile), byEditor);
  tui::KIT_WinClose();
}

void SettingsDialog() {
  vocab::TrainerState& state = State();
  // A file without records gives no block to choose: "bis" starts at 0 then,
  // and is set up again once there are blocks.
  if (state.FromBlock == 0 || state.ToBlock == 0) {
    state.FromBlock = 1;
    state.ToBlock = state.BlockCount;
  }

  int row = 0;
  int col = 0;
  tui::KIT_WinOpen(row, col, SettingsHeight, SettingsWidth, " Einstellungen ",
                   tui::KIT_DialogColors().frameStyle);
  tui::KIT_SetColor(color::DialogText);
  tui::KIT_Text(2, 10, "Auswahl der Vokabelblöcke:"_cp);
  const std::vector<std::string> blocks = BlockList(state.BlockCount);
  int fromBlock = state.FromBlock;
  int toBlock = state.ToBlock;
  const SettingsControls controls = AddSettingsControls(blocks, fromBlock, toBlock);
  tui::StatusLineOn = 1;
  tui::StatusText = " Ab welchem Block sollen die Vokabeln bearbeitet werden ?";

  tui::DialogRules rules;
  rules.helpFile = MainHelpFile;
  rules.helpTopic = HelpTopicOf(SettingsDialog);
  rules.helpButton = controls.help;
  rules.beforeRun = [&] {
    ShowValue(19, state.FromBlock);
    ShowValue(33, state.ToBlock);
  };
  // The lists write the chosen block at once; Esc does not undo it.
  rules.afterRun = [&] {
    state.FromBlock = static_cast<std::int16_t>(fromBlock);
    state.ToBlock = static_cast<std::int16_t>(toBlock);
  };
  rules.onEnter = [&](int control) { return SettingsControlEntered(state, controls, control); };
  tui::KIT_DialogLoop(rules);

  // Without blocks there is nothing to exchange: "bis" 0 stands for "no block
  // chosen", which the refresh turns into the records the file holds.
  if (state.ToBlock > 0 && state.ToBlock < state.FromBlock) std::swap(state.FromBlock, state.ToBlock);
  RangeRefresh(false);
}

}  // namespace trainer
