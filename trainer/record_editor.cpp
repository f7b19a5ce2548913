// The record editor, the only writer of the vocabulary file: it opens on the
// free slot behind the last record, appends or overwrites pairs from record
// 1070 on, and leaves through the range refresh.
#include <cstdlib>
#include <string>
#include <string_view>

#include "dos/files.h"
#include "dos/runtime_error.h"
#include "pc/cp437.h"
#include "trainer/menu_items.h"
#include "trainer/trainer.h"
#include "tui/dialog_loop.h"
#include "tui/kit.h"
#include "vocab/vocabulary.h"

namespace trainer {

namespace {

// The numbers of the editor's controls.
struct EditorControls {
  int foreignLine = 0, translationLine = 0, forward = 0, back = 0, end = 0, save = 0, help = 0, close = 0;
};

// Records below this number are never shown or changed here: the shipped
// ones. A collection without a shipped list has none, and the lexikant
// command says so with LEXIKANT_FIRST_OWN_RECORD=1.
constexpr int ShippedBackLimit = 1070;
int EditorBackLimit() {
  const char* own = std::getenv("LEXIKANT_FIRST_OWN_RECORD");
  return own && std::string_view(own) == "1" ? 1 : ShippedBackLimit;
}
constexpr int EditorHeight = 17;
constexpr int EditorWidth = 59;
// The page of the message help that explains the limit of a full file.
constexpr const char* FullFileTopic = "vokabeldatei voll";

// The input lines hand back their text without surrounding blanks; trimmed
// here as well, so a line of blanks can never confirm a text.
std::string Confirmed(const std::string& input) {
  const std::size_t begin = input.find_first_not_of(' ');
  if (begin == std::string::npos) return {};
  return input.substr(begin, input.find_last_not_of(' ') - begin + 1);
}

struct Editor {
  // Held as a plain int: the free slot of a full file is 32768, which a
  // 16-bit record number could not hold.
  int editRecord = 0;
  std::string foreignInput;
  std::string translationInput;
  std::string confirmedForeign;
  std::string confirmedTranslation;
  EditorControls controls;

  // The input lines are bound to the editor's texts, so it must outlive the
  // window.
  void addControls() {
    controls.foreignLine =
        tui::KIT_InputLine(3, 7, "^Fremdwort:", 4, 7, vocab::ForeignWordWidth, foreignInput);
    controls.translationLine =
        tui::KIT_InputLine(6, 7, "Ü^bersetzung:"_cp, 7, 7, vocab::TranslationWidth, translationInput);
    controls.forward = tui::KIT_Button(11, 5, "    ^Vor    ");
    controls.back = tui::KIT_Button(14, 5, "   ^Zurück  "_cp);
    controls.end = tui::KIT_Button(11, 23, "  -> ^Ende  ");
    controls.save = tui::KIT_Button(14, 23, " S^peichern ");
    controls.help = tui::KIT_Button(11, 41, "   ^Hilfe   ");
    controls.close = tui::KIT_Button(14, 41, " ^Schließen "_cp);
  }

  int freeSlot() const { return vocab::RecordCount(State().DataFile) + 1; }

  // Every Load drops what was typed or confirmed and not saved.
  void load() {
    confirmedForeign.clear();
    confirmedTranslation.clear();
    const vocab::VocabularyRecord record = vocab::ReadRecord(State().DataFile, editRecord);
    foreignInput = record.ForeignWord;
    translationInput = record.Translation;
    if (editRecord == freeSlot()) {
      foreignInput.clear();
      translationInput.clear();
    }
  }

  void save() {
    if (confirmedForeign.empty() || confirmedTranslation.empty()) {
      MsgResult = static_cast<std::int16_t>(
          tui::KIT_MsgBox("Ihre Eingabe ist noch nicht komplett", "Bitte vervollständigen"_cp, 'i'));
      if (MsgResult == 2) tui::KIT_Help(MessageHelpFile, "eingabe nicht komplett");
      tui::KIT_DefaultButton(controls.foreignLine);
      return;
    }
    if (editRecord > vocab::MaxRecords) {
      // Record numbers are 16-bit; a record beyond would be out of reach of
      // every other feature.
      MsgResult = static_cast<std::int16_t>(tui::KIT_MsgBox(
          "Die Vokabeldatei ist voll",
          "Sie fasst höchstens"_cp + vocab::NumberText(vocab::MaxRecords) + " Vokabeln.", 'i'));
      if (MsgResult == 2) tui::KIT_Help(MessageHelpFile, FullFileTopic);
      tui::KIT_DefaultButton(controls.foreignLine);
      return;
    }
    vocab::WriteRecord(State().DataFile, editRecord, confirmedForeign, confirmedTranslation);
    ++editRecord;
    foreignInput.clear();
    translationInput.clear();
    tui::KIT_DefaultButton(controls.foreignLine);
  }

  void confirm(int line) {
    if (line == controls.foreignLine) {
      confirmedForeign = Confirmed(foreignInput);
      return;
    }
    confirmedTranslation = Confirmed(translationInput);
    tui::KIT_DefaultButton(controls.save);
  }

  // The buttons that step, jump or save; the record is loaded anew after each.
  void move(int button) {
    if (button == controls.forward) {
      if (editRecord < freeSlot()) {
        ++editRecord;
      } else {
        Chime();
      }
    } else if (button == controls.back) {
      if (editRecord > EditorBackLimit()) {
        --editRecord;
      } else {
        Chime();
      }
    } else if (button == controls.end) {
      editRecord = freeSlot();
      tui::KIT_DefaultButton(controls.foreignLine);
    } else if (button == controls.save) {
      save();
    }
  }
};

}  // namespace

void RecordEditor() {
  // A file this trainer may only read (a class's shared list) takes no pair:
  // the refusal a save would meet comes before anything is typed in vain.
  if (State().DataFile.isOpen() && State().DataFile.access() == dos::RecordFile::Access::ReadOnly) {
    throw dos::RuntimeError(dos::err::PermissionDenied, "the vocabulary file may only be read");
  }
  Editor editor;
  editor.editRecord = editor.freeSlot();

  int row = 0;
  int col = 0;
  tui::KIT_WinOpen(row, col, EditorHeight, EditorWidth, " Editieren ", tui::KIT_DialogColors().frameStyle);
  editor.addControls();

  bool load = true;
  tui::DialogRules rules;
  rules.helpFile = MainHelpFile;
  rules.helpTopic = HelpTopicOf(RecordEditor);
  rules.helpButton = editor.controls.help;
  rules.beforeRun = [&] {
    if (load) editor.load();
    load = true;
    tui::StatusText = " Vokabelsatznummer: " + vocab::NumberText(editor.editRecord);
  };
  rules.onEnter = [&](int control) {
    // A text counts only once the dialog has reported its line as left.
    if (control == editor.controls.foreignLine || control == editor.controls.translationLine) {
      load = false;
      editor.confirm(control);
    } else if (control == editor.controls.close) {
      return tui::DialogStep::Leave;
    } else {
      editor.move(control);
    }
    return tui::DialogStep::Stay;
  };
  tui::KIT_DialogLoop(rules);
  RangeRefresh(true);
}

}  // namespace trainer
