// The settings dialog and the range refresh: which records the chosen blocks
// select, what the status line then shows, and the refresh on behalf of the
// record editor.
#include <gtest/gtest.h>

#include <vector>

#include "pc/keys.h"
#include "spine_screen.h"
#include "trainer/trainer.h"
#include "trainer_fixture.h"
#include "tui/kit.h"

namespace trainer_test {
namespace {

namespace key = pc::key;

// The settings window: 17 x 45, centred, so its frame corner is at 4, 18.
constexpr int SettingsRow = 4;
constexpr int SettingsCol = 18;

class Settings : public TrainerFixture {
 protected:
  void openSettings() {
    alt('v');
    press(key::Char('e'));
  }
  void keys(const std::vector<std::uint16_t>& codes) {
    for (const std::uint16_t code : codes) press(code);
  }
  void expectRange(int first, int last, const std::string& rangeText) {
    EXPECT_EQ(trainer::State().FirstRecord, first) << dump();
    EXPECT_EQ(trainer::State().LastRecord, last) << dump();
    EXPECT_EQ(row(25), MainStatusRow(rangeText)) << dump();
  }
};

TEST_F(Settings, ChosenBlocksSelectTheirRecords) {
  struct Case {
    const char* name;
    int records;
    std::vector<std::uint16_t> keys;  // inside the dialog
    int fromBlock, toBlock, first, last;
    std::string rangeText;
  };
  const Case cases[] = {
      // "von" 5, "bis" 3: exchanged; block 5 is not the last one here.
      {"von 5 bis 3",
       250,
       {key::Down, key::Down, key::Down, key::Down, key::Enter, key::Up, key::Up, key::Up, key::Enter,
        key::Enter},
       3,
       5,
       87,
       215,
       " 3- 5"},
      {"last block of its own",
       100,
       {key::Down, key::Down, key::Enter, key::Enter, key::Enter},
       3,
       3,
       87,
       100,
       " 3- 3"},
      {"middle block", 100, {key::Down, key::Enter, key::Up, key::Enter, key::Enter}, 2, 2, 44, 86, " 2- 2"},
      // A full last block is a whole block, not an empty rest.
      {"full last block", 86, {key::Down, key::Enter, key::Enter, key::Enter}, 2, 2, 44, 86, " 2- 2"},
      {"to the last, short block",
       200,
       {key::Down, key::Down, key::Enter, key::Enter, key::Enter},
       3,
       5,
       87,
       200,
       " 3- 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tui::KIT_Init(console, clock, speaker);
    writeVocabulary(c.records);
    openSettings();
    keys(c.keys);
    EXPECT_FALSE(run());
    EXPECT_EQ(trainer::State().FromBlock, c.fromBlock);
    EXPECT_EQ(trainer::State().ToBlock, c.toBlock);
    expectRange(c.first, c.last, c.rangeText);
    EXPECT_TRUE(ShowsBareDesktop(tui::KIT_Screen())) << dump();
  }
}

TEST_F(Settings, FirstOpeningShowsAllBlocksAndOkKeepsTheWholeFile) {
  writeVocabulary(200);
  openSettings();
  EXPECT_FALSE(run());
  EXPECT_EQ(text(SettingsRow, SettingsCol + 15, 15), " Einstellungen ") << dump();
  EXPECT_EQ(text(SettingsRow + 3, SettingsCol + 19, 3), " 1 ") << dump();
  EXPECT_EQ(text(SettingsRow + 3, SettingsCol + 33, 3), " 5 ") << dump();
  EXPECT_EQ(row(25).substr(0, 58), " Ab welchem Block sollen die Vokabeln bearbeitet werden ? ") << dump();

  openSettings();
  alt('o');
  EXPECT_FALSE(run());
  expectRange(1, 200, " 1- 5");
  EXPECT_EQ(trainer::State().WholeFileSelected, 0);
}

TEST_F(Settings, EscAtTheFirstOpeningKeepsTheWholeFileUntilTheEditorCloses) {
  writeVocabulary(200);
  openSettings();
  keys({key::Down, key::Enter, key::Esc});  // "von" 2, then Esc
  EXPECT_FALSE(run());
  expectRange(1, 200, " 1- 5");
  EXPECT_EQ(trainer::State().FromBlock, 2);

  // The blocks chosen before Esc apply with the next refresh.
  openSettings();
  keys({key::Down, key::Enter, key::Esc});
  alt('v');
  press(key::Char('d'));
  press(key::Esc);
  EXPECT_FALSE(run());
  expectRange(44, 200, " 2- 5");
}

TEST_F(Settings, StatusTextsFollowTheFocusAndBisMovesItToOk) {
  writeVocabulary(100);
  openSettings();
  press(key::Enter);
  EXPECT_FALSE(run());
  EXPECT_EQ(row(25).substr(0, 37), " Bis zu welchem Block soll's gehen ? ") << dump();

  openSettings();
  keys({key::Enter, key::Enter});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(25).substr(0, 12), " Alles OK ? ") << dump();

  // The second Enter after "bis" is OK.
  openSettings();
  keys({key::Enter, key::Up, key::Enter, key::Enter});
  EXPECT_FALSE(run());
  expectRange(1, 86, " 1- 2");
}

TEST_F(Settings, DirectionButtonsTakeEffectEvenWithEsc) {
  writeVocabulary(100);
  openSettings();
  alt('d');
  EXPECT_FALSE(run());
  EXPECT_EQ(row(25).substr(0, 39), " Der Modus Deutsch/Fremdwort ist aktiv ") << dump();

  openSettings();
  keys({key::Alt('d'), key::Esc});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(25), MainStatusRow(" 1- 3", true)) << dump();
  EXPECT_EQ(trainer::State().Direction, vocab::GermanToForeign);

  openSettings();
  keys({key::Alt('d'), key::Alt('f'), key::Esc});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(25), MainStatusRow(" 1- 3")) << dump();
}

// The editor's refresh uses the block count of the menu pass before the
// editor started: with 86 records and blocks 2 to 2, an appended record 87
// becomes the whole range, as block 2 was the last block then.
TEST_F(Settings, EditorRefreshUsesTheBlockCountOfThePassBefore) {
  writeVocabulary(86);
  openSettings();
  keys({key::Down, key::Enter, key::Enter, key::Enter});
  alt('v');
  press(key::Char('d'));
  type("neu");
  press(key::Enter);
  type("neues Wort");
  press(key::Enter);
  press(key::Enter);  // Speichern
  press(key::Esc);
  EXPECT_FALSE(run());
  EXPECT_EQ(vocabularyBytes().size(), 87u * 76u);
  expectRange(87, 87, " 2- 2");
  EXPECT_EQ(trainer::State().WholeFileSelected, 0);
}

TEST_F(Settings, EditorRefreshWithTheWholeFileSelectedTakesInAppendedRecords) {
  writeVocabulary(86);
  alt('v');
  press(key::Char('d'));
  type("neu");
  press(key::Enter);
  type("neues Wort");
  keys({key::Enter, key::Enter, key::Esc});
  EXPECT_FALSE(run());
  EXPECT_EQ(trainer::State().FirstRecord, 1);
  EXPECT_EQ(trainer::State().LastRecord, 87);
  EXPECT_EQ(trainer::State().WholeFileSelected, 1);
}

// Without records there is no block to choose; OK must not select records
// that do not exist, and pairs added later become the range.
TEST_F(Settings, EmptyFileGivesAnEmptyRangeThenWhatTheEditorAdds) {
  openSettings();
  press(key::Enter);
  alt('o');
  EXPECT_FALSE(run());
  expectRange(1, 0, " 1- 0");

  openSettings();
  alt('o');
  alt('v');
  press(key::Char('d'));
  type("eins");
  press(key::Enter);
  type("one");
  keys({key::Enter, key::Enter, key::Esc});
  openSettings();  // the next opening offers the block that now exists
  EXPECT_FALSE(run());
  EXPECT_EQ(trainer::State().FirstRecord, 1);
  EXPECT_EQ(trainer::State().LastRecord, 1);
  EXPECT_EQ(trainer::State().RangeText, " 1- 1");
  EXPECT_EQ(text(SettingsRow + 3, SettingsCol + 19, 3), " 1 ") << dump();
  EXPECT_EQ(text(SettingsRow + 3, SettingsCol + 33, 3), " 1 ") << dump();
}

}  // namespace
}  // namespace trainer_test
