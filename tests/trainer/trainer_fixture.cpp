/*
 * Builds a small DOS world for one test and takes it down again. The constructor maps a temporary
 * directory as drive C:, puts the program and any built help files there, and connects the
 * scripted console and a recording printer; the write methods then replace single files before a
 * run. run() starts the trainer in this process and turns its two expected outcomes, a return and
 * an exhausted script, into an optional. The destructor closes files and disconnects the console
 * before the directory is deleted.
 */
#include "trainer/trainer_fixture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <system_error>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/program.h"
#include "help_compiler.h"
#include "pc/cp437.h"
#include "pc/scripted_console.h"
#include "trainer/integrity_check.h"
#include "trainer/trainer.h"
#include "vocab/vocabulary.h"

namespace trainer_test {

namespace fs = std::filesystem;

namespace {

constexpr const char* ProgramDosPath = "C:\\LEXIKANT.EXE";
constexpr const char* VocabularyName = "VOKABEL.DAT";
// The help files as the build makes them for the disk; tests that need no
// help run without them.
constexpr const char* HelpFiles[] = {"LEXIKANT.HLP", "LX.HLP"};

// Makes a field of exactly width bytes: with width 5, "ab" gets three blanks and "abcdefg" becomes
// "abcde". Texts must be cp437, where an umlaut is one byte; in UTF-8 it would take two and shift
// the columns.
std::string Field(std::string_view text, int width) {
  std::string field(text.substr(0, static_cast<std::size_t>(width)));
  field.resize(static_cast<std::size_t>(width), ' ');
  return field;
}

void WriteHostFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

}  // namespace

TrainerFixture::TrainerFixture() {
  char pattern[] = "/tmp/lexikant_scenario_XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    // ASSERT macros cannot be used in a constructor, so the failure is recorded and the setup left
    // by hand.
    ADD_FAILURE() << "no temporary directory";
    return;
  }
  directory_ = pattern;
  dos::InitDrives({{'C', directory_.string()}});
  dos::SetProgramPath(ProgramDosPath);
  dos::SetConsole(&console);
  writeProgramFile(true);
  for (const char* name : HelpFiles) {
    const fs::path built = fs::path(LEXIKANT_BINARY_DIR) / "out" / name;
    std::error_code ignored;
    if (fs::exists(built)) fs::copy_file(built, directory_ / name, ignored);
  }
  auto printer = std::make_unique<dos::RecordingPrinter>();
  // The pointer has to be taken before the move, which empties the unique_ptr. Ownership passes
  // on, and printer_ only observes the printer for the tests.
  printer_ = printer.get();
  dos::SetPrinter(std::move(printer));
}

TrainerFixture::~TrainerFixture() {
  // A run the script cut short leaves the vocabulary file open.
  trainer::State().DataFile.close();
  dos::CloseAllFiles();
  dos::SetConsole(nullptr);
  dos::SetProgramPath("");
  std::error_code ignored;
  // A directory without write permission cannot be emptied, so the owner's rights are restored
  // first. Errors go into a code because a destructor must not throw.
  fs::permissions(directory_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(directory_, ignored);
}

std::string TrainerFixture::ForeignWordOf(int n) { return "Fremdwort " + std::to_string(n); }
std::string TrainerFixture::TranslationOf(int n) { return "Übersetzung "_cp + std::to_string(n); }

void TrainerFixture::writeVocabulary(int n) {
  std::vector<VocabularyPair> pairs;
  pairs.reserve(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) pairs.push_back({ForeignWordOf(i), TranslationOf(i)});
  writeVocabulary(pairs);
}

void TrainerFixture::writeVocabulary(const std::vector<VocabularyPair>& pairs) {
  std::string bytes;
  bytes.reserve(pairs.size() * vocab::RecordLength);
  for (const VocabularyPair& pair : pairs) {
    bytes += Field(pair.ForeignWord, vocab::ForeignWordWidth);
    bytes += Field(pair.Translation, vocab::TranslationWidth);
  }
  std::error_code ignored;
  // On a case-sensitive host "vokabel.dat" could exist beside "VOKABEL.DAT", and vocabularyPath
  // would return whichever it met first.
  fs::remove(directory_ / "vokabel.dat", ignored);
  WriteHostFile(directory_ / VocabularyName, bytes);
}

// Compares names in upper case, so it finds the file however its name is spelled. With no match it
// returns the upper-case path, which need not exist.
fs::path TrainerFixture::vocabularyPath() const {
  for (const auto& entry : fs::directory_iterator(directory_)) {
    std::string name = entry.path().filename().string();
    // toupper is undefined for negative values, which a plain char may hold.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name == VocabularyName) return entry.path();
  }
  return directory_ / VocabularyName;
}

std::string TrainerFixture::vocabularyBytes() const {
  std::ifstream in(vocabularyPath(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Used both to write the pages and to look for them, so the two sides cannot drift apart.
std::string TrainerFixture::HelpPageLine(std::string_view fileName, std::string_view topic) {
  return "Hilfeseite " + std::string(topic) + " in " + std::string(fileName);
}

void TrainerFixture::writeHelpFile(std::string_view fileName, const std::vector<std::string>& topics) {
  std::error_code ignored;
  // Removing first also clears a copied build of the file, and it is all that happens when topics
  // is empty.
  fs::remove(directory_ / std::string(fileName), ignored);
  if (topics.empty()) return;
  // The compiler reads UTF-8 sources; topics are given in cp437 like every
  // text of the programs.
  std::string source;
  for (const std::string& topic : topics) {
    const std::string name = pc::Cp437ToUtf8Glyphs(topic);
    // For topic "ende" in LX.HLP the source is "@topic ende" followed by "Hilfeseite ende in
    // LX.HLP".
    source += "@topic " + name + "\n" + pc::Cp437ToUtf8Glyphs(HelpPageLine(fileName, topic)) + "\n";
  }
  WriteHostFile(directory_ / std::string(fileName), helpc::CompileHelp(source, fileName));
}

void TrainerFixture::writeProgramFile(bool stamped) {
  const std::string image = "MZ test image of the trainer's program file";
  WriteHostFile(directory_ / "LEXIKANT.EXE", stamped ? trainer::StampedImage(image) : image);
}

// ended_ becomes true only after RunTrainer has returned. An optional holding status 0 still
// counts as true, so EXPECT_FALSE(run()) means that the script ran out, not that the status was 0.
// Other exceptions pass through to the test.
std::optional<int> TrainerFixture::run() {
  ended_ = false;
  try {
    const int status = trainer::RunTrainer();
    ended_ = true;
    return status;
  } catch (const pc::ScriptExhausted&) {
    return std::nullopt;
  }
}

}  // namespace trainer_test
