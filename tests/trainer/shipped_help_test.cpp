// The help the build ships, opened from the trainer: F1 shows its page
// "Lexikant-Hilfe", a link leads on and Alt+F1 comes back; and every F1 and
// every message box's Hilfe lands on the page of the topic named for it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "dos/files.h"
#include "dos/runtime_error.h"
#include "pc/cp437.h"
#include "pc/keys.h"
#include "trainer/trainer.h"
#include "trainer_fixture.h"
#include "tui/help_file.h"
#include "tui/help_window.h"
#include "tui/kit.h"

namespace trainer_test {
namespace {

namespace key = pc::key;

class ShippedHelp : public TrainerFixture {
 protected:
  void SetUp() override {
    writeVocabulary(3);
    ASSERT_TRUE(std::filesystem::exists(hostFile("LEXIKANT.HLP")))
        << "the build compiles the help files first";
  }

  // Runs the trainer from its start on these keys, as a user would press them.
  void runWith(const std::vector<std::uint16_t>& keys) {
    tui::KIT_Init(console, clock, speaker);
    tui::ResetHelpHistory();
    console.queue.clear();
    for (const std::uint16_t k : keys) press(k);
    EXPECT_FALSE(run());
  }

  // Another writer's hold on the vocabulary file, as a second trainer meets it.
  void holdVocabularyLock() {
    // The trainer of the case before still has the file open, and with it its lock.
    trainer::State() = vocab::TrainerState{};
    lockHolder_ = ::open(hostFile("VOKABEL.DAT").c_str(), O_RDWR);
    ASSERT_GE(lockHolder_, 0);
    ASSERT_EQ(::flock(lockHolder_, LOCK_EX | LOCK_NB), 0);
  }
  void releaseVocabularyLock() {
    if (lockHolder_ >= 0) ::close(lockHolder_);
    lockHolder_ = -1;
  }
  void TearDown() override { releaseVocabularyLock(); }

  // The help window's page title, centred in the row below its frame line.
  std::string pageTitle() const {
    const std::string line = text(3, 10, 62);
    const auto first = line.find_first_not_of(' ');
    return first == std::string::npos ? "" : line.substr(first, line.find_last_not_of(' ') - first + 1);
  }

  int lockHolder_ = -1;

  // The attribute of a text's first cell inside the help window's text rows.
  int attrOf(const std::string& cp437) const {
    for (int r = 4; r <= 19; ++r) {
      const auto at = text(r, 11, 60).find(cp437);
      if (at != std::string::npos) return attr(r, 11 + static_cast<int>(at));
    }
    return -1;
  }
};

TEST_F(ShippedHelp, F1ShowsLexikantHilfeALinkLeadsOnAndAltF1ComesBack) {
  runWith({key::F1});
  EXPECT_EQ(text(2, 37, 7), " Hilfe ") << dump();
  EXPECT_EQ(pageTitle(), "Lexikant-Hilfe") << dump();
  // The first link in view is chosen at once.
  EXPECT_EQ(attrOf("Vokabelblöcke"_cp), tui::KIT_HelpColors().linkFocus) << dump();

  runWith({key::F1, key::Tab, key::Enter});
  EXPECT_EQ(pageTitle(), "Einstellungen") << dump();

  runWith({key::F1, key::Tab, key::Enter, key::AltF1});
  EXPECT_EQ(pageTitle(), "Lexikant-Hilfe") << dump();
  EXPECT_EQ(attrOf("Einstellungen"), tui::KIT_HelpColors().linkFocus) << dump();
  EXPECT_EQ(attrOf("Vokabelblöcke"_cp), tui::KIT_HelpColors().link) << dump();

  runWith({key::F1, key::Tab, key::Enter, key::AltF1, key::Esc});
  EXPECT_EQ(tui::KIT_WindowDepth(), 0);
  EXPECT_NE(text(2, 37, 7), " Hilfe ") << dump();
  EXPECT_NE(row(25).find("Bitte Menüpunkt auswählen"_cp), std::string::npos) << dump();
}

// The title the shipped file stores for a topic; empty when the topic is not
// in its table, so a page shown in its place can never match.
std::string ShippedTitle(const std::filesystem::path& file, const std::string& cp437Topic) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto help = tui::HelpFile::Open(std::make_unique<tui::MemoryHelpSource>(std::move(bytes)));
  if (!help) return {};
  const auto at = help->FindTopic(cp437Topic);
  if (!at) return {};
  const auto page = help->ReadPage(*at, 1);
  return page ? page->title : std::string();
}

TEST_F(ShippedHelp, EveryF1AndEveryMessageHilfeShowsItsOwnPage) {
  struct Case {
    const char* name;
    const char* file;               // the help file the trainer names
    const char* topic;              // UTF-8, as the trainer asks for it
    std::function<void()> arrange;  // before the start, beyond three pairs
    std::vector<std::uint16_t> keys;
  };
  // Saves a pair in the editor, then presses F1 in the box that follows.
  const auto saveThenHilfe = [](const char* foreign, const char* translation) {
    std::vector<std::uint16_t> keys = {key::Alt('v'), key::Char('d')};
    for (const char c : std::string(foreign)) keys.push_back(key::Char(c));
    keys.push_back(key::Enter);
    for (const char c : std::string(translation)) keys.push_back(key::Char(c));
    keys.insert(keys.end(), {key::Enter, key::Enter, key::F1});
    return keys;
  };
  std::vector<Case> cases = {
      {"main menu", "LEXIKANT.HLP", "Lexikant-Hilfe", {}, {key::F1}},
      {"Hilfe über Hilfe", "LEXIKANT.HLP", "Hilfe über Hilfe", {}, {key::Alt('h'), key::Down, key::Enter}},
      {"Info box", "LEXIKANT.HLP", "In eigener Sache", {}, {key::Alt('p'), key::Enter, key::F1}},
      {"settings", "LEXIKANT.HLP", "Einstellungen", {}, {key::Alt('v'), key::Enter, key::F1}},
      {"learn mode", "LEXIKANT.HLP", "Lernen", {}, {key::F2, key::F1}},
      {"quiz", "LEXIKANT.HLP", "Abfragen", {}, {key::F3, key::F1}},
      {"search", "LEXIKANT.HLP", "Suchen", {}, {key::F4, key::F1}},
      {"editor", "LEXIKANT.HLP", "Editieren", {}, {key::Alt('v'), key::Char('d'), key::F1}},
      {"list", "LEXIKANT.HLP", "Liste", {}, {key::Alt('v'), key::Char('i'), key::F1}},
      {"exit question", "LX.HLP", "ende", {}, {key::Esc, key::F1}},
      {"changed program file", "LX.HLP", "virus", [this] { writeProgramFile(false); }, {key::F1}},
      {"quiz result",
       "LX.HLP",
       "Fertig!",
       {},
       {key::F3, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::F1}},
      {"nothing found", "LX.HLP", "suchenende", {}, {key::F4, key::Char('q'), key::Enter, key::F1}},
      {"incomplete input", "LX.HLP", "eingabe nicht komplett", {}, saveThenHilfe("x", "")},
      {"full file", "LX.HLP", "vokabeldatei voll", [this] { writeVocabulary(32767); },
       saveThenHilfe("zu", "viel")},
      {"file in use", "LX.HLP", "vokabeldatei benutzt", [this] { holdVocabularyLock(); }, {key::F1}},
      {"file is a directory",
       "LX.HLP",
       "vokabeldatei verzeichnis",
       [this] {
         std::filesystem::remove(hostFile("VOKABEL.DAT"));
         std::filesystem::create_directory(hostFile("VOKABEL.DAT"));
       },
       {key::F1}},
      {"go on printing",
       "LX.HLP",
       "listdruck",
       [this] { printer().failOn(1, dos::err::DeviceIoError); },
       {key::Alt('v'), key::Char('i'), key::Alt('d'), key::Enter, key::F1}},
  };
  // Every row of the error handler's table, raised by the save.
  for (const auto& [code, topic] :
       std::vector<std::pair<int, const char*>>{{dos::err::OutOfMemory, "7"},
                                                {dos::err::DeviceFault, "25"},
                                                {dos::err::OutOfPaper, "27"},
                                                {dos::err::DeviceIoError, "57"},
                                                {dos::err::DiskFull, "61"},
                                                {dos::err::DeviceUnavailable, "68"},
                                                {dos::err::PermissionDenied, "70"},
                                                {dos::err::DiskNotReady, "71"},
                                                {dos::err::DiskMediaError, "72"},
                                                {dos::err::FileNotFound, "000"}}) {
    cases.push_back({"error box", "LX.HLP", topic, [code = code] { dos::FailWriteAfter(1, code); },
                     saveThenHilfe("neu", "new")});
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", topic " + c.topic);
    writeVocabulary(3);
    writeProgramFile(true);
    printer().statements = 0;
    printer().failOn(0, 0);
    if (c.arrange) c.arrange();
    const std::string topic = pc::Utf8ToCp437(c.topic).value();
    const std::string expected = ShippedTitle(hostFile(c.file), topic);
    ASSERT_FALSE(expected.empty()) << c.file << " has no page for this topic";
    runWith(c.keys);
    dos::FailWriteAfter(0, 0);
    releaseVocabularyLock();
    if (std::filesystem::is_directory(hostFile("VOKABEL.DAT")))
      std::filesystem::remove(hostFile("VOKABEL.DAT"));
    EXPECT_EQ(text(2, 37, 7), " Hilfe ") << dump();
    EXPECT_EQ(pageTitle(), expected) << dump();
  }
}

}  // namespace
}  // namespace trainer_test
