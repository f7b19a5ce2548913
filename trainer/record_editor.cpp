// The record editor, the only writer of the vocabulary file: it opens on the
// free slot behind the last record, appends or overwrites pairs from record
// 1070 on, and leaves through the range refresh.
#include <cstdlib>
#include <string>
#include <string_view>

#include "pc/cp437.h"
#include "trainer/menu_items.h"
#include "trainer/trainer.h"
#include "tui/dialog_loop.h"
#include "tui/kit.h"
#include "vocab/vocabulary.h"

namespace trainer {

namespace {

enum EditorControl {
  ForeignLine = 1,
  TranslationLine = 2,
  ForwardButton = 3,
  BackButton = 4,
  EndButton = 5,
  SaveButton = 6,
  HelpButton = 7,
  CloseButton = 8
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
      tui::KIT_DefaultButton(ForeignLine);
      return;
    }
    if (editRecord > vocab::MaxRecords) {
      // Record numbers are 16-bit; a record beyond would be out of reach of
      // every other feature.
      MsgResult = static_cast<std::int16_t>(tui::KIT_MsgBox(
          "Die Vokabeldatei ist voll",
          "Sie fasst höchstens"_cp + vocab::NumberText(vocab::MaxRecords) + " Vokabeln.", 'i'));
      if (MsgResult == 2) tui::KIT_Help(MessageHelpFile, FullFileTopic);
      tui::KIT_DefaultButton(ForeignLine);
      return;
    }
    vocab::WriteRecord(State().DataFile, editRecord, confirmedForeign, confirmedTranslation);
    ++editRecord;
    foreignInput.clear();
    translationInput.clear();
    tui::KIT_DefaultButton(ForeignLine);
  }

  void confirm(int line) {
    if (line == ForeignLine) {
      confirmedForeign = Confirmed(foreignInput);
      return;
    }
    confirmedTranslation = Confirmed(translationInput);
    tui::KIT_DefaultButton(SaveButton);
  }

  // The buttons that step, jump or save; the record is loaded anew after each.
  void move(int button) {
    switch (button) {
      case ForwardButton:
        if (editRecord < freeSlot()) {
          ++editRecord;
        } else {
          Chime();
        }
        break;
      case BackButton:
        if (editRecord > EditorBackLimit()) {
          --editRecord;
        } else {
          Chime();
        }
        break;
      case EndButton:
        editRecord = freeSlot();
        tui::KIT_DefaultButton(ForeignLine);
        break;
      case SaveButton: save(); break;
      default: break;
    }
  }
};

}  // namespace

void RecordEditor() {
  Editor editor;
  editor.editRecord = editor.freeSlot();

  int row = 0;
  int col = 0;
  tui::KIT_WinOpen(row, col, EditorHeight, EditorWidth, " Editieren ", tui::KIT_DialogColors().frameStyle);
  tui::KIT_InputLine(3, 7, "^Fremdwort:", 4, 7, vocab::ForeignWordWidth, editor.foreignInput);
  tui::KIT_InputLine(6, 7, "Ü^bersetzung:"_cp, 7, 7, vocab::TranslationWidth, editor.translationInput);
  tui::KIT_Button(11, 5, "    ^Vor    ");
  tui::KIT_Button(14, 5, "   ^Zurück  "_cp);
  tui::KIT_Button(11, 23, "  -> ^Ende  ");
  tui::KIT_Button(14, 23, " S^peichern ");
  tui::KIT_Button(11, 41, "   ^Hilfe   ");
  tui::KIT_Button(14, 41, " ^Schließen "_cp);

  bool load = true;
  tui::DialogRules rules;
  rules.helpFile = MainHelpFile;
  rules.helpTopic = HelpTopicOf(RecordEditor);
  rules.helpButton = HelpButton;
  rules.beforeRun = [&] {
    if (load) editor.load();
    load = true;
    tui::StatusText = " Vokabelsatznummer: " + vocab::NumberText(editor.editRecord);
  };
  rules.onEnter = [&](int control) {
    // A text counts only once the dialog has reported its line as left.
    if (control == ForeignLine || control == TranslationLine) {
      load = false;
      editor.confirm(control);
    } else if (control == CloseButton) {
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
