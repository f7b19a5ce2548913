// Start-up: the desktop, the menu bar, the status line with the block range
// of the file as it is found, and the check of the program file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "pc/keys.h"
#include "spine_screen.h"
#include "trainer/trainer.h"
#include "trainer_fixture.h"
#include "tui/kit.h"

namespace trainer_test {
namespace {

namespace fs = std::filesystem;

// Looks at the trainer as it stands after start-up. Most tests queue no input, so run() returns as
// soon as the trainer first waits for a key, and the screen, the speaker and trainer::State() show
// what start-up alone has done. The fixture supplies a correctly stamped program file and no
// vocabulary; a test that needs something else changes the files before calling run().
class StartUp : public TrainerFixture {};

TEST_F(StartUp, PaintsDesktopMenuBarAndStatusLine) {
  EXPECT_FALSE(run());
  EXPECT_TRUE(ShowsBareDesktop(tui::KIT_Screen())) << dump();

  // Title, then each menu title after four blank columns, hot letters red.
  EXPECT_EQ(row(1).substr(0, 45), "Lexikant 2.2    Programm    Vokabeln    Hilfe") << dump();
  // Attributes hold the background in the high digit and the foreground in the low one: 0x47 is
  // light grey on red, 0x74 red on light grey, 0x70 black on light grey, 0x0F white on black.
  EXPECT_EQ(attr(1, 1), 0x47);
  EXPECT_EQ(attr(1, 12), 0x47);
  // The bar waits on its first menu, which is highlighted.
  EXPECT_EQ(attr(1, 17), 0x0F);
  // "Programm" fills columns 17 to 24, so both its ends are tested. Four blanks later "Vokabeln"
  // starts at 29, and "Hilfe" at 41 by the same step.
  EXPECT_EQ(attr(1, 24), 0x0F);
  for (int col : {29, 41}) {
    EXPECT_EQ(attr(1, col), 0x74) << col;
    EXPECT_EQ(attr(1, col + 1), 0x70) << col;
  }
  // A gap between titles and the last column, to show that the bar's colour runs across the whole
  // row.
  EXPECT_EQ(attr(1, 14), 0x70);
  EXPECT_EQ(attr(1, 80), 0x70);

  EXPECT_EQ(row(25), MainStatusRow(" 1- 0")) << dump();
  EXPECT_EQ(attr(25, 1), 0x70);
  EXPECT_EQ(attr(25, 80), 0x70);
  // The warning about the program file sounds tones, so silence means the stamped file was
  // accepted.
  EXPECT_TRUE(speaker.tones.empty());
}

TEST_F(StartUp, MissingVocabularyIsCreatedEmpty) {
  EXPECT_FALSE(run());
  EXPECT_TRUE(fs::exists(vocabularyPath()));
  EXPECT_EQ(fs::file_size(vocabularyPath()), 0u);
  const vocab::TrainerState& s = trainer::State();
  EXPECT_EQ(s.FirstRecord, 1);
  // An empty file is the range 1 to 0, with the last record one below the first; the status line
  // shows the blocks in the same way.
  EXPECT_EQ(s.LastRecord, 0);
  EXPECT_EQ(s.WholeFileSelected, 1);
  EXPECT_EQ(s.BlockCount, 0);
  EXPECT_EQ(s.RangeText, " 1- 0");
  EXPECT_EQ(s.Direction, vocab::ForeignToGerman);
  EXPECT_EQ(s.FromBlock, 0);
  EXPECT_EQ(s.ToBlock, 0);
  EXPECT_TRUE(s.DataFile.isOpen());
}

TEST_F(StartUp, StatusLineShowsTheBlocksOfTheFile) {
  struct Case {
    int records;
    const char* range;
  };
  // A block holds 43 records and a started block counts as one: 43 give 1 block, 44 give 2, 205
  // give 5 and 215 fill exactly 5.
  for (const Case c : {Case{1, " 1- 1"}, Case{43, " 1- 1"}, Case{44, " 1- 2"}, Case{5 * 43 - 10, " 1- 5"},
                       Case{5 * 43, " 1- 5"}}) {
    SCOPED_TRACE(c.records);
    writeVocabulary(c.records);
    tui::KIT_Init(console, clock, speaker);
    EXPECT_FALSE(run());
    EXPECT_EQ(row(25), MainStatusRow(c.range)) << dump();
    EXPECT_EQ(trainer::State().LastRecord, c.records);
    EXPECT_EQ(trainer::State().FirstRecord, 1);
  }
}

TEST_F(StartUp, ReadsAFileOfAnyBytesAndLength) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(11);
  std::string bytes(1000, '\0');  // 13.2 records
  for (char& b : bytes) b = static_cast<char>(random());
  std::ofstream(hostFile("VOKABEL.DAT"), std::ios::binary) << bytes;
  EXPECT_FALSE(run());
  EXPECT_EQ(row(25), MainStatusRow(" 1- 1")) << dump();
  // The incomplete record at the end is not counted, and 13 records still fit in the first block.
  EXPECT_EQ(trainer::State().LastRecord, 13);
  EXPECT_EQ(vocabularyBytes(), bytes);  // reading never writes
}

// The program file as the check finds it, and whether it warns.
TEST_F(StartUp, WarnsWhenTheProgramFileDoesNotMatchItsStamp) {
  const std::string warning = "Warnung: Die Programmdatei wurde verändert!"_cp;
  struct Case {
    const char* name;
    void (*damage)(const fs::path& file);
    bool warns;
  };
  const Case cases[] = {
      {"stamped", [](const fs::path&) {}, false},
      {"byte changed",
       [](const fs::path& f) {
         // Opening for both reading and writing keeps the content; output alone would empty the
         // file.
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         // Offset 3 is the "t" of "MZ test image", so one program byte changes while the length
         // stays the same.
         io.seekp(3);
         io.put('X');
       },
       true},
      {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 1); }, true},
      {"grown", [](const fs::path& f) { std::ofstream(f, std::ios::app | std::ios::binary) << "virus"; },
       true},
      {"missing", [](const fs::path& f) { fs::remove(f); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Damage stays on disk, up to a removed file, so each case starts from a newly stamped one.
    writeProgramFile(true);
    c.damage(hostFile("LEXIKANT.EXE"));
    speaker.tones.clear();
    tui::KIT_Init(console, clock, speaker);
    EXPECT_FALSE(run());
    EXPECT_EQ(contains(warning), c.warns) << dump();
    if (c.warns) {
      EXPECT_TRUE(contains(" Info ")) << dump();
      // Comparing whole vectors fixes the order and also fails on an additional tone.
      EXPECT_EQ(speaker.tones, (std::vector<pc::Tone>{{400, 0.4}, {600, 0.3}}));
    } else {
      EXPECT_TRUE(speaker.tones.empty());
    }
  }
}

TEST_F(StartUp, UnstampedProgramWarnsThenGoesOn) {
  writeProgramFile(false);
  writeVocabulary(3);
  press(pc::key::Enter);  // OK
  EXPECT_FALSE(run());
  // The box is closed by the end of the run, so its text can only be found in the earlier frames.
  EXPECT_TRUE(AnyFrameContains(console, "Möglicherweise ist sie von einem Virus befallen."_cp));
  EXPECT_EQ(row(25), MainStatusRow(" 1- 1")) << dump();
  EXPECT_TRUE(ShowsBareDesktop(tui::KIT_Screen())) << dump();
  EXPECT_TRUE(trainer::State().DataFile.isOpen());
}

TEST_F(StartUp, HilfeOfTheWarningShowsTopicVirus) {
  writeProgramFile(false);
  // Both files get the topic, so the page line proves that LX.HLP was the one opened.
  writeHelpFile("LX.HLP", {"virus"});
  writeHelpFile("LEXIKANT.HLP", {"virus"});
  press(pc::key::F1);
  EXPECT_FALSE(run());
  EXPECT_TRUE(contains(HelpPageLine("LX.HLP", "virus"))) << dump();
  EXPECT_FALSE(contains("Warnung"));  // the box is not shown again
}

}  // namespace
}  // namespace trainer_test
