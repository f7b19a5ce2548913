// The record editor: where it opens, how far it moves, which texts count as
// confirmed, and what a save writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "pc/keys.h"
#include "spine_screen.h"
#include "trainer/trainer.h"
#include "trainer_fixture.h"
#include "tui/kit.h"
#include "vocab/vocabulary.h"

namespace trainer_test {
namespace {

namespace key = pc::key;

// The editor window: 17 x 59, centred, frame corner at 4, 11.
constexpr int Top = 4;
constexpr int Left = 11;
constexpr int ForeignRow = Top + 4;
constexpr int TranslationRow = Top + 7;
constexpr int FieldCol = Left + 7;

const std::string Incomplete = "Ihre Eingabe ist noch nicht komplett";

// Pads with blanks up to the width, but also cuts a longer text without notice, so an expected
// value that is too long loses its end here.
std::string Field(const std::string& text, std::size_t width) {
  std::string field = text;
  field.resize(width, ' ');
  return field;
}

// 31 + 45 gives the 76 bytes that storedRecord steps by.
std::string Record(const std::string& foreign, const std::string& translation) {
  return Field(foreign, 31) + Field(translation, 45);
}

// The helpers only queue input; run() then plays it and returns an empty optional as long as the
// program has not ended, hence the EXPECT_FALSE around it. Each openEditor() after a run() starts
// from the menu again, while the vocabulary file and the recorded tones carry over within a test.
class Editor : public TrainerFixture {
 protected:
  void openEditor() {
    alt('v');
    press(key::Char('d'));
  }
  void repeat(std::uint16_t code, int times) {
    for (int i = 0; i < times; ++i) press(code);
  }
  // Foreign word, Enter, translation, Enter: both confirmed, focus on Speichern.
  void enterPair(const std::string& foreign, const std::string& translation) {
    type(foreign);
    press(key::Enter);
    type(translation);
    press(key::Enter);
  }
  std::string statusNumber() const { return row(25).substr(0, 27); }
  // Padded to the same 27 columns that statusNumber cuts out, so a digit left over from a longer
  // number fails the comparison.
  static std::string RecordStatus(int n) { return Field(" Vokabelsatznummer: " + vocab::NumberText(n), 27); }
  std::string foreignField() const { return text(ForeignRow, FieldCol, 31); }
  std::string translationField() const { return text(TranslationRow, FieldCol, 45); }
  // Looks for one particular tone, so a chime that goes on with a second, different tone still
  // counts once. The count adds up over the runs of a test.
  long chimes() const { return std::count(speaker.tones.begin(), speaker.tones.end(), pc::Tone{400, 0.4}); }
  // n counts from 1: record 1070 starts at byte 1069 * 76 = 81244. For the first free record the
  // result is empty; beyond that substr throws.
  std::string storedRecord(int n) const {
    return vocabularyBytes().substr(static_cast<std::size_t>(n - 1) * 76, 76);
  }
};

TEST_F(Editor, EmptyFileOpensOnRecordOneAndSavingAppends) {
  openEditor();
  alt('z');
  EXPECT_FALSE(run());
  EXPECT_EQ(text(Top, Left + 24, 11), " Editieren ") << dump();
  EXPECT_EQ(statusNumber(), RecordStatus(1)) << dump();
  EXPECT_EQ(foreignField(), std::string(31, ' ')) << dump();
  EXPECT_EQ(chimes(), 1);

  openEditor();
  enterPair("eins", "one");
  // enterPair leaves the focus on Speichern, so this Enter is the one that saves.
  press(key::Enter);
  EXPECT_FALSE(run());
  EXPECT_EQ(vocabularyBytes(), Record("eins", "one"));
  EXPECT_EQ(statusNumber(), RecordStatus(2)) << dump();
  EXPECT_EQ(foreignField(), std::string(31, ' ')) << dump();
}

TEST_F(Editor, BelowRecord1070NothingIsReached) {
  // With 1069 records the free slot is 1070 itself, so the first step back is already refused with
  // a chime.
  writeVocabulary(1069);
  openEditor();
  alt('z');
  EXPECT_FALSE(run());
  EXPECT_EQ(statusNumber(), RecordStatus(1070)) << dump();
  EXPECT_EQ(chimes(), 1);

  // After appending 1070 the editor is on 1071; back to 1070, no further.
  openEditor();
  enterPair("neu", "new");
  press(key::Enter);
  alt('z');
  alt('z');
  EXPECT_FALSE(run());
  EXPECT_EQ(statusNumber(), RecordStatus(1070)) << dump();
  EXPECT_EQ(foreignField(), Field("neu", 31)) << dump();
  EXPECT_EQ(storedRecord(1070), Record("neu", "new"));
  // One chime from the first run and one from the second Alt+Z here; the first Alt+Z, from 1071 to
  // 1070, is silent.
  EXPECT_EQ(chimes(), 2);
}

TEST_F(Editor, StepsDownTo1070OneAtATimeAndEndJumpsBack) {
  writeVocabulary(2000);
  openEditor();
  alt('z');
  EXPECT_FALSE(run());
  EXPECT_EQ(statusNumber(), RecordStatus(2000)) << dump();
  EXPECT_EQ(foreignField(), Field(ForeignWordOf(2000), 31)) << dump();
  EXPECT_EQ(translationField(), Field(TranslationOf(2000), 45)) << dump();

  openEditor();
  // The editor opens on the free slot 2001, and 2001 - 931 = 1070, so the last press still moves
  // and nothing chimes.
  repeat(key::Alt('z'), 931);
  EXPECT_FALSE(run());
  EXPECT_EQ(statusNumber(), RecordStatus(1070)) << dump();
  EXPECT_EQ(foreignField(), Field(ForeignWordOf(1070), 31)) << dump();
  EXPECT_EQ(chimes(), 0);

  openEditor();
  // The 932nd press is the one refused, which accounts for the single chime; Alt+E then returns to
  // the free slot, not to record 2000.
  repeat(key::Alt('z'), 932);
  alt('e');
  EXPECT_FALSE(run());
  EXPECT_EQ(chimes(), 1);
  EXPECT_EQ(statusNumber(), RecordStatus(2001)) << dump();
  EXPECT_EQ(foreignField(), std::string(31, ' ')) << dump();
}

TEST_F(Editor, VorStopsAtTheFreeSlot) {
  writeVocabulary(1070);
  openEditor();
  alt('v');
  EXPECT_FALSE(run());
  EXPECT_EQ(statusNumber(), RecordStatus(1071)) << dump();
  EXPECT_EQ(chimes(), 1);

  // Going back loads record 1070 and going forward must clear both fields again, or its text would
  // show up in the free slot.
  openEditor();
  alt('z');
  alt('v');
  EXPECT_FALSE(run());
  EXPECT_EQ(statusNumber(), RecordStatus(1071)) << dump();
  EXPECT_EQ(foreignField(), std::string(31, ' ')) << dump();
  EXPECT_EQ(translationField(), std::string(45, ' ')) << dump();
}

// A text counts only when its line was reported as left since the last Load.
TEST_F(Editor, IncompleteInputWritesNothing) {
  writeVocabulary(1070);
  // Needed only by the last part of the test, where F1 in the message opens this topic.
  writeHelpFile("LX.HLP", {"eingabe nicht komplett"});
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;  // after opening on the free slot 1071
  };
  // The cast matters where char is signed: a byte from 0x80 up would otherwise turn negative
  // before it becomes a key code.
  const auto typed = [](std::string_view text) {
    std::vector<std::uint16_t> codes;
    for (const char c : text) codes.push_back(key::Char(static_cast<unsigned char>(c)));
    return codes;
  };
  const auto join = [](std::initializer_list<std::vector<std::uint16_t>> parts) {
    std::vector<std::uint16_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  constexpr std::uint16_t ClickTranslation = 0;  // stands for a click into the translation line
  // Each case ends in an attempt to save, by Alt+P or by Enter on Speichern, while at least one of
  // the two texts does not count.
  const Case cases[] = {
      {"translation typed, not left", join({typed("neu"), {key::Enter}, typed("new"), {key::Alt('p')}})},
      {"nothing confirmed", join({typed("neu"), {key::Alt('p')}})},
      {"foreign of blanks only", join({typed("   "), {key::Enter}, typed("new"), {key::Enter, key::Enter}})},
      // The foreign word confirmed on record 1070 does not follow to 1071.
      {"confirmed on the record before",
       join({{key::Alt('z'), key::Alt('f'), key::Alt('v'), ClickTranslation},
             typed("new"),
             {key::Enter, key::Enter}})},
  };
  // Taken once before the loop, since no case may change the file; a write in one case would
  // therefore fail the later ones too.
  const std::string before = vocabularyBytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before ended with its message box still open, so the toolkit is started anew.
    tui::KIT_Init(console, clock, speaker);
    openEditor();
    for (const std::uint16_t k : c.keys) {
      if (k == ClickTranslation) {
        click(TranslationRow, FieldCol);
      } else {
        press(k);
      }
    }
    EXPECT_FALSE(run());
    EXPECT_TRUE(contains(Incomplete)) << dump();
    EXPECT_TRUE(contains("Bitte vervollständigen"_cp)) << dump();
    EXPECT_EQ(vocabularyBytes(), before);
  }

  // Hilfe in the message shows its topic; then the record is loaded again.
  openEditor();
  enterPair("neu", "");
  press(key::Enter);
  press(key::F1);
  press(key::Esc);
  EXPECT_FALSE(run());
  // The help window is closed again by the end of the run, so its page is looked for in the
  // recorded frames and not on the final screen.
  EXPECT_TRUE(AnyFrameContains(console, HelpPageLine("LX.HLP", "eingabe nicht komplett")));
  EXPECT_FALSE(contains(Incomplete)) << dump();
  // The typed "neu" is gone, which shows that the record was loaded again after the message.
  EXPECT_EQ(foreignField(), std::string(31, ' ')) << dump();
  EXPECT_EQ(vocabularyBytes(), before);
}

// Typed as a terminal sends it: a dash code page 437 lacks is stored as its
// plain form, a character with no such form is refused with the toolkit's
// tone and leaves nothing behind.
TEST_F(Editor, TypedCharactersCp437LacksAreWrittenPlainOrRefusedAudibly) {
  openEditor();
  typeUtf8("der Milchkaffee – süß");
  press(key::Enter);
  typeUtf8("Ж");
  typeUtf8("milky coffee");
  press(key::Enter);
  press(key::Enter);
  EXPECT_FALSE(run());
  // In code page 437 0x81 is ü and 0xE1 is ß; the en dash has become a hyphen. The translation
  // starts directly with "milky", so the refused letter left not even a blank.
  EXPECT_EQ(vocabularyBytes(), Record("der Milchkaffee - s\x81\xE1", "milky coffee"));
  EXPECT_EQ(std::count(speaker.tones.begin(), speaker.tones.end(), tui::ErrorTone), 1);
}

TEST_F(Editor, ShorterTextLeavesNoRestOfTheOldOne) {
  writeVocabulary(1071);
  openEditor();
  alt('z');
  alt('f');
  // As many presses as the field has columns, enough to empty it from the end even when it is
  // full.
  repeat(key::Backspace, 31);
  type("ab");
  press(key::Enter);
  repeat(key::Backspace, 45);
  type("cd");
  press(key::Enter);
  press(key::Enter);
  press(key::Esc);
  EXPECT_FALSE(run());
  EXPECT_EQ(storedRecord(1071), Record("ab", "cd"));
  EXPECT_EQ(storedRecord(1070), Record(ForeignWordOf(1070), TranslationOf(1070)));
  // Still 1071 records: saving on an existing record overwrites it in place and appends nothing.
  EXPECT_EQ(vocabularyBytes().size(), 1071u * 76u);
  EXPECT_TRUE(ShowsBareDesktop(tui::KIT_Screen())) << dump();
  EXPECT_EQ(tui::KIT_WindowDepth(), 0);
}

// A collection made empty has no shipped records: the lexikant command says
// so, and record 1 is the learner's own to correct.
TEST_F(Editor, WithoutShippedRecordsRecordOneCanBeCorrected) {
  struct OwnFromOne {
    OwnFromOne() { ::setenv("LEXIKANT_FIRST_OWN_RECORD", "1", 1); }
    ~OwnFromOne() { ::unsetenv("LEXIKANT_FIRST_OWN_RECORD"); }
  } own;
  writeVocabulary(5);
  openEditor();
  repeat(key::Alt('z'), 5);
  EXPECT_FALSE(run());
  EXPECT_EQ(statusNumber(), RecordStatus(1)) << dump();
  EXPECT_EQ(foreignField(), Field(ForeignWordOf(1), 31)) << dump();
  EXPECT_EQ(chimes(), 0);

  openEditor();
  repeat(key::Alt('z'), 6);  // the last one at record 1 chimes
  alt('f');
  repeat(key::Backspace, 31);
  type("ab");
  press(key::Enter);
  repeat(key::Backspace, 45);
  type("cd");
  press(key::Enter);
  press(key::Enter);
  press(key::Esc);
  EXPECT_FALSE(run());
  EXPECT_EQ(chimes(), 1);
  EXPECT_EQ(storedRecord(1), Record("ab", "cd"));
  EXPECT_EQ(storedRecord(2), Record(ForeignWordOf(2), TranslationOf(2)));
  EXPECT_EQ(vocabularyBytes().size(), 5u * 76u);
}

// Record numbers are 16-bit: a full file refuses to grow instead of writing
// a record no feature could reach.
TEST_F(Editor, FullFileRefusesRecord32768) {
  // The largest signed 16-bit number, so the editor opens on the free slot 32768, which can be
  // shown but not saved.
  writeVocabulary(32767);
  const std::size_t size = vocabularyBytes().size();
  openEditor();
  enterPair("zu", "viel");
  press(key::Enter);
  EXPECT_FALSE(run());
  EXPECT_TRUE(contains("Die Vokabeldatei ist voll")) << dump();
  EXPECT_TRUE(contains("Sie fasst höchstens 32767 Vokabeln."_cp)) << dump();
  EXPECT_EQ(vocabularyBytes().size(), size);
  // An unchanged size alone would not reveal a save that landed on the last record, so its bytes
  // are compared as well.
  EXPECT_EQ(storedRecord(32767), Record(ForeignWordOf(32767), TranslationOf(32767)));

  openEditor();
  enterPair("zu", "viel");
  press(key::Enter);
  // Closes the message; the editor then stays on 32768 and does not move on as it does after a
  // successful save.
  press(key::Enter);
  EXPECT_FALSE(run());
  EXPECT_EQ(statusNumber(), RecordStatus(32768)) << dump();
  EXPECT_EQ(vocabularyBytes().size(), size);
}

}  // namespace
}  // namespace trainer_test
