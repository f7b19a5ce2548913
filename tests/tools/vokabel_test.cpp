/*
 * Drives the vocabulary tool through RunVokabel and compares exit status, messages and the raw
 * bytes of the data file. The fixture gives each test its own directory, and Import writes a word
 * list there and runs the command on it, while out_ and err_ hold just the latest run, so they
 * must be read before the next one. Two parameterised suites feed tables of bad and differently
 * encoded lists through the same steps. Where a test needs lowered limits, dropped rights or a
 * rival lock holder, it forks, which leaves the test process itself as it was.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/vokabel/command_line.h"
#include "tools/vokabel/data_file.h"
#include "vocab/vocabulary.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// the tool or a child process opens it.
void Spill(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class VokabelTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // A directory of its own for every test, whoever runs it: a name made
    // from the process number could meet one another user left behind.
    std::string pattern = (fs::temp_directory_path() / "vokabel_test_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << pattern;
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return vokabel::RunVokabel(args, out_, err_);
  }
  // The list stays behind as liste.txt, and each call overwrites the one before. Tests that
  // compare DirectoryNames must therefore count it in.
  int Import(const std::string& list) {
    Spill(dir_ / "liste.txt", list);
    return Run({"import", (dir_ / "liste.txt").string(), data().string()});
  }
  fs::path data() const { return dir_ / "vokabel.dat"; }
  // Sorted because a directory is read in no fixed order. Hidden names are included, so a
  // forgotten temporary file would show, but subdirectories appear by name without their contents.
  std::vector<std::string> DirectoryNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

// Expects code page 437 bytes, one for each column, and pads both fields with blanks. Longer text
// would be cut off, so callers pass what fits.
std::string Record(std::string foreign, std::string translation) {
  foreign.resize(vocab::ForeignWordWidth, ' ');
  translation.resize(vocab::TranslationWidth, ' ');
  return foreign + translation;
}

TEST_F(VokabelTool, ImportWritesPaddedCp437RecordsAndExportGivesTheListBack) {
  // Six lines give four pairs. The byte order mark, the comment and the blank line must vanish, CR
  // LF and LF may be mixed, and blanks around a field are dropped while those inside it stay.
  const std::string list =
      "\xEF\xBB\xBF# exported from a card program\r\n"
      "the house\tdas Haus\r\n"
      "\n"
      "  to greet \t grüßen  \n"
      "Ä Ö Ü\tä ö ü ß é\n"
      "a cat's whiskers\tdie Schnurrhaare (Pl.)";  // no final line end
  ASSERT_EQ(Import(list), vokabel::ExitSuccess) << err_.str();

  const std::string bytes = Slurp(data());
  ASSERT_EQ(bytes.size(), 4u * vocab::RecordLength);
  EXPECT_EQ(bytes.substr(0, vocab::RecordLength), Record("the house", "das Haus"));
  // The literal is broken after \xE1 because the "e" that follows is a hex digit and would be read
  // as part of the escape. 0x81 is ü and 0xE1 is ß in code page 437.
  EXPECT_EQ(bytes.substr(vocab::RecordLength, vocab::RecordLength), Record("to greet",
                                                                           "gr\x81\xE1"
                                                                           "en"));
  EXPECT_EQ(bytes.substr(2 * vocab::RecordLength, vocab::RecordLength),
            Record("\x8E \x99 \x9A", "\x84 \x94 \x81 \xE1 \x82"));

  ASSERT_EQ(Run({"export", data().string()}), vokabel::ExitSuccess) << err_.str();
  // Export writes UTF-8 with LF and ends the last line too, so the list comes back tidied and not
  // byte for byte.
  EXPECT_EQ(out_.str(),
            "the house\tdas Haus\n"
            "to greet\tgrüßen\n"
            "Ä Ö Ü\tä ö ü ß é\n"
            "a cat's whiskers\tdie Schnurrhaare (Pl.)\n");
  EXPECT_EQ(DirectoryNames(), (std::vector<std::string>{"liste.txt", "vokabel.dat"}))
      << "no temporary file may be left behind";
}

TEST_F(VokabelTool, ImportAppendsToAnExistingFileAndKeepsWhatWasThere) {
  const std::string old = Record("first", "erstens");
  Spill(data(), old);
  ASSERT_EQ(Import("second\tzweitens\nthird\tdrittens\n"), vokabel::ExitSuccess) << err_.str();
  EXPECT_EQ(Slurp(data()), old + Record("second", "zweitens") + Record("third", "drittens"));
  // One record was there and two were added; the summary gives the new total.
  EXPECT_NE(out_.str().find("enthält jetzt 3"), std::string::npos) << out_.str();
}

TEST_F(VokabelTool, FieldsThatFillTheirWidthExactlyAreAccepted) {
  const std::string foreign(vocab::ForeignWordWidth, 'f');
  // Widths count in code page bytes. The 44 letters and "ü" take 46 bytes in UTF-8 but 45 in the
  // file, which just fills the field.
  const std::string translation = std::string(vocab::TranslationWidth - 1, 't') + "ü";
  ASSERT_EQ(Import(foreign + "\t" + translation + "\n"), vokabel::ExitSuccess) << err_.str();
  EXPECT_EQ(Slurp(data()), foreign + std::string(vocab::TranslationWidth - 1, 't') + "\x81");
}

// One row for RefusedList. The name becomes part of the test's name, so it may contain only
// letters and digits; the line counts from 1 and includes comment lines.
struct BadList {
  const char* name;
  std::string list;
  long line;
  const char* says;
};

// Takes the fixture from VokabelTool and adds only the parameter interface. TestWithParam would
// bring in a second Test base class.
class RefusedList : public VokabelTool, public ::testing::WithParamInterface<BadList> {};

TEST_P(RefusedList, NamesTheLineAndLeavesTheFileUntouched) {
  const BadList& bad = GetParam();
  // A refused list must neither change an existing file nor create a new one, so both starting
  // points are tried with the same list.
  for (const bool fileExists : {false, true}) {
    SCOPED_TRACE(fileExists ? "existing file" : "no file yet");
    const std::string before = Record("kept", "bleibt");
    if (fileExists)
      Spill(data(), before);
    else
      fs::remove(data());

    EXPECT_EQ(Import(bad.list), vokabel::ExitBadInput);
    const std::string where = "Zeile " + std::to_string(bad.line) + ":";
    EXPECT_NE(err_.str().find(where), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find(bad.says), std::string::npos) << err_.str();
    if (fileExists)
      EXPECT_EQ(Slurp(data()), before);
    else
      EXPECT_FALSE(fs::exists(data()));
    // The directory holds liste.txt and, if it was there before, the data file. A higher count
    // would mean a leftover temporary file.
    EXPECT_EQ(DirectoryNames().size(), fileExists ? 2u : 1u);
  }
}

// A valid line placed before or after the bad one. It moves the expected line number and shows
// that one bad line keeps the good ones out as well.
const std::string Good = "good\tgut\n";

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfBadLine, RefusedList,
    ::testing::Values(BadList{"ForeignWordTooLong", Good + std::string(32, 'x') + "\tzu lang\n", 2,
                              "Fremdwort ist 32 Zeichen lang"},
                      BadList{"TranslationTooLongInCp437Bytes",
                              Good + Good + "long\t" + std::string(44, 'a') + "äö\n", 3,
                              "Übersetzung ist 46 Zeichen lang"},
                      BadList{"CharacterMissingFromCp437", "Schuh\tботинок\n" + Good, 1, "„б“ (U+0431)"},
                      BadList{"NoTab", Good + "# note\nwithout tab\n", 3, "kein Tabulatorzeichen"},
                      BadList{"ThreeFields", "a\tb\tc\n" + Good, 1, "mehr als ein Tabulatorzeichen"},
                      BadList{"EmptyTranslation", Good + "lonely\t   \n", 2, "Übersetzung ist leer"},
                      BadList{"ControlCharacter", "bell\x07\tKlingel\n", 1, "Steuerzeichen U+0007"},
                      BadList{"BrokenUtf8", Good + "caf\xC3\tCafé\n", 2, "--encoding latin1"},
                      // Overlong forms and surrogates are no UTF-8 either, however they decode.
                      BadList{"OverlongUtf8",
                              Good + Good +
                                  "a\xC0\xAF"
                                  "b\tc\n",
                              3, "das Byte 0xC0"},
                      BadList{"SurrogateInUtf8", "a\xED\xA0\x80\tb\n", 1, "das Byte 0xED"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VokabelTool, EveryBadLineIsReportedNotOnlyTheFirst) {
  // The good line in between is number 2, so the two faults must be reported as 1 and 3.
  EXPECT_EQ(Import("no tab\n" + Good + "also no tab\n"), vokabel::ExitBadInput);
  EXPECT_NE(err_.str().find("Zeile 1:"), std::string::npos);
  EXPECT_NE(err_.str().find("Zeile 3:"), std::string::npos);
  EXPECT_NE(err_.str().find("2 fehlerhafte Zeilen"), std::string::npos) << err_.str();
}

TEST_F(VokabelTool, RefusesToPassTheLargestRecordNumber) {
  // Leaves room for exactly two records. With 32767 as the largest number, 32765 blank records are
  // written first.
  const long existing = vocab::MaxRecords - 2;
  Spill(data(), std::string(existing * vocab::RecordLength, ' '));
  // The third pair would be record 32768.
  EXPECT_EQ(Import("# three more\na\tA\nb\tB\nc\tC\nd\tD\n"), vokabel::ExitBadInput);
  EXPECT_NE(err_.str().find("Zeile 4:"), std::string::npos) << err_.str();
  EXPECT_EQ(err_.str().find("Zeile 5:"), std::string::npos) << "reported once";
  EXPECT_EQ(fs::file_size(data()), static_cast<std::uintmax_t>(existing * vocab::RecordLength));

  // Two pairs fill the file up to the limit, which is itself allowed.
  ASSERT_EQ(Import("a\tA\nb\tB\n"), vokabel::ExitSuccess) << err_.str();
  EXPECT_EQ(fs::file_size(data()), static_cast<std::uintmax_t>(vocab::MaxRecords) * vocab::RecordLength);
}

TEST_F(VokabelTool, RefusesToAppendToAFileWithAPartialRecord) {
  // 76 and 4 bytes make 80, no multiple of the record length. Records appended there would all
  // start 4 bytes late and be read back scrambled.
  const std::string odd = Record("whole", "ganz") + "half";
  Spill(data(), odd);
  EXPECT_EQ(Import(Good), vokabel::ExitBadInput);
  EXPECT_EQ(Slurp(data()), odd);
}

TEST_F(VokabelTool, ExportReadsAShortLastRecordLikeTheTrainer) {
  // 76 + 40 bytes round to two records; the missing bytes read as blanks.
  Spill(data(), Record("one", "eins") + Record("two", "zwei").substr(0, 40));
  ASSERT_EQ(Run({"export", data().string()}), vokabel::ExitSuccess);
  // The 40 bytes kept of the second record cover its 31-byte word field and 9 bytes of the
  // translation, enough for "zwei".
  EXPECT_EQ(out_.str(), "one\teins\ntwo\tzwei\n");
}

TEST_F(VokabelTool, CommandLine) {
  EXPECT_EQ(Run({"--help"}), vokabel::ExitSuccess);
  EXPECT_NE(out_.str().find("vokabel import [OPTIONEN] LISTE DATEI"), std::string::npos);
  for (const char* option : {"--format", "--separator", "--header", "--columns", "--foreign", "--german",
                             "--encoding", "--allow-duplicates", "--sammlung"}) {
    EXPECT_NE(out_.str().find(option), std::string::npos) << option;
  }
  // Missing arguments and unknown commands are usage errors, while names of files that don't exist
  // count as bad input. The failed import must not have created the data file.
  EXPECT_EQ(Run({}), vokabel::ExitUsage);
  EXPECT_EQ(Run({"import", "only-one"}), vokabel::ExitUsage);
  EXPECT_EQ(Run({"convert", "a", "b"}), vokabel::ExitUsage);
  EXPECT_EQ(Run({"export", (dir_ / "missing.dat").string()}), vokabel::ExitBadInput);
  EXPECT_EQ(Run({"import", (dir_ / "missing.txt").string(), data().string()}), vokabel::ExitBadInput);
  EXPECT_FALSE(fs::exists(data()));
}

// Help asked after a sub-command is that sub-command's help, wherever among
// its options it stands, and wins over anything else wrong on the line.
TEST_F(VokabelTool, SubCommandHelp) {
  // Other is a text that must be absent, which proves that the general help or that of another
  // command was not printed. Every row has at least two arguments, as the failure message prints
  // both.
  const struct {
    std::vector<std::string> Args;
    const char* Usage;
    const char* Option;
    const char* Other;  // from another sub-command's help
  } cases[] = {
      {{"import", "--help"}, "Aufruf: vokabel import [OPTIONEN] LISTE DATEI", "--header", "--varianten"},
      {{"import", "liste.txt", "-h"},
       "Aufruf: vokabel import [OPTIONEN] LISTE DATEI",
       "--header",
       "test    "},
      {{"export", "--format", "csv", "--help"}, "Aufruf: vokabel export", "--separator", "import  "},
      {{"test", "--help"}, "Aufruf: vokabel test --bloecke A-B", "--varianten", "--header"},
      {{"test", "--paare", "99", "-h", "--unbekannt"}, "Aufruf: vokabel test", "--varianten", "--header"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.Args), vokabel::ExitSuccess) << c.Args[0] << " " << c.Args[1];
    EXPECT_TRUE(out_.str().starts_with(c.Usage)) << out_.str();
    EXPECT_NE(out_.str().find(c.Option), std::string::npos) << c.Args[0];
    EXPECT_EQ(out_.str().find(c.Other), std::string::npos) << c.Args[0];
    EXPECT_EQ(err_.str(), "");
  }
  // After "--" it is a file name like any other.
  EXPECT_EQ(Run({"import", "--", "--help", data().string()}), vokabel::ExitBadInput);
}

// Another program holding the writer lock on the file, the way a running
// trainer or import does: a process of that name, with its own open of the
// file, locked.
class HeldLock {
 public:
  // Returns only after the child has reported on the lock through the pipe, so a test can run the
  // tool at once without a race. The child opens the file itself after the fork, which gives it a
  // lock of its own.
  HeldLock(const fs::path& path, const char* program) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    child_ = ::fork();
    if (child_ == 0) {
      ::prctl(PR_SET_NAME, program);
      const int fd = ::open(path.c_str(), O_RDWR);
      // The child reports failure as a byte instead of a test assertion, because a failed check in
      // the child would not reach the parent's results.
      const char done = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
      if (::write(ready[1], &done, 1) != 1) ::_exit(1);
      // Keeps the descriptor, and so the lock, until the destructor kills the process. The child
      // must not return from here, or it would go on running the tests a second time.
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char done = 0;
    // The parent has closed its own write end, so if the child dies before it reports, read
    // returns 0 and the check fails instead of waiting for good.
    EXPECT_EQ(::read(ready[0], &done, 1), 1);
    EXPECT_EQ(done, 'y') << path;
    ::close(ready[0]);
  }
  // The kernel drops the lock when the killed child's descriptor is closed. Waiting for the child
  // makes sure this has happened before the next statement, and leaves no zombie.
  ~HeldLock() {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  // A copy would kill and wait for the same process a second time.
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  pid_t pid() const { return child_; }

 private:
  pid_t child_ = -1;
};

TEST_F(VokabelTool, ImportIsRefusedWhileATrainerHoldsTheFileAndExportStillReads) {
  const std::string old = Record("first", "erstens");
  fs::create_directories(dir_ / "elsewhere");
  Spill(dir_ / "elsewhere" / "vokabel.dat", old);
  fs::create_symlink(dir_ / "elsewhere" / "vokabel.dat", data());
  {
    // Held through the real name, asked through the symlink: one file, one lock.
    HeldLock trainer(dir_ / "elsewhere" / "vokabel.dat", "LEXIKANT.EXE");
    // The holder runs under the trainer's name, and the message calls it by that; other names are
    // reported with name and process number.
    EXPECT_EQ(Import(Good), vokabel::ExitBadInput);
    EXPECT_NE(err_.str().find("wird von einem anderen Lexikant benutzt"), std::string::npos) << err_.str();
    EXPECT_EQ(Slurp(data()), old);
    EXPECT_EQ(DirectoryNames(), (std::vector<std::string>{"elsewhere", "liste.txt", "vokabel.dat"}));

    // Export needs no writer lock, so it must work while the trainer is running.
    ASSERT_EQ(Run({"export", data().string()}), vokabel::ExitSuccess) << err_.str();
    EXPECT_EQ(out_.str(), "first\terstens\n");
  }
  // The inner scope has ended and with it the lock holder, so the same import now succeeds.
  ASSERT_EQ(Import(Good), vokabel::ExitSuccess) << "the lock goes with the trainer: " << err_.str();
  EXPECT_EQ(Slurp(data()), old + Record("good", "gut"));
}

TEST_F(VokabelTool, ImportWritesIntoTheFileBehindASymlinkAndKeepsItsLinksOwnerAndMode) {
  const std::string old = Record("first", "erstens");
  fs::create_directories(dir_ / "elsewhere");
  const fs::path real = dir_ / "elsewhere" / "vokabel.dat";
  Spill(real, old);
  fs::create_symlink(real, data());
  // The second name for the same file shows how the import writes. A new file moved into place
  // would leave this name with the old bytes.
  fs::create_hard_link(real, dir_ / "elsewhere" / "copy.dat");
  // 0640 differs from the usual mode of a new file, so a file created afresh would be noticed.
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  // Owner and group only change hands when we may give them away.
  const bool mayChown = ::geteuid() == 0;
  if (mayChown) {
    ASSERT_EQ(::chown(real.c_str(), 12345, 23456), 0);
  }
  struct stat before {};
  // Taken after chmod and chown, so the comparison below covers the values set here.
  ASSERT_EQ(::stat(real.c_str(), &before), 0);

  ASSERT_EQ(Import(Good), vokabel::ExitSuccess) << err_.str();

  EXPECT_TRUE(fs::is_symlink(data()));
  EXPECT_EQ(Slurp(real), old + Record("good", "gut"));
  EXPECT_EQ(Slurp(dir_ / "elsewhere" / "copy.dat"), old + Record("good", "gut")) << "the hard link is kept";
  struct stat after {};
  ASSERT_EQ(::stat(real.c_str(), &after), 0);
  // The same inode number proves that the records were appended in place.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_nlink, 2u);
  // The mask removes the file type and leaves the permission bits.
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(DirectoryNames(), (std::vector<std::string>{"elsewhere", "liste.txt", "vokabel.dat"}));
}

// Runs the tool in a child process that first does `before` (drop rights,
// set limits); its messages come back into err_.
int RunInChild(const std::vector<std::string>& args, const std::function<void()>& before,
               std::ostringstream& err) {
  // Messages travel through a pipe, since a file size limit set in the child does not apply to it.
  int pipeEnds[2];
  EXPECT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    // Runs after the fork, so limits and dropped rights end with the child and later tests are not
    // affected.
    before();
    std::ostringstream out;
    std::ostringstream messages;
    const int status = vokabel::RunVokabel(args, out, messages);
    const std::string text = messages.str();
    // Ends with _exit, so the child neither runs the test program's exit handlers nor flushes
    // output buffers copied from the parent. Status 98 marks lost messages and 100, below, a child
    // ended by a signal, which keeps both apart from the tool's own results.
    if (::write(pipeEnds[1], text.data(), text.size()) < 0) ::_exit(98);
    ::_exit(status);
  }
  ::close(pipeEnds[1]);
  err.str("");
  char buffer[4096];
  // Ends when the child has exited, because the parent closed its write end before. Reading comes
  // before waitpid, so a child with a lot to say cannot block on a full pipe.
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) err.write(buffer, n);
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST_F(VokabelTool, ImportRefusesAFileItMayNotWriteAndLeavesItAsItWas) {
  const std::string old = Record("first", "erstens");
  Spill(data(), old);
  Spill(dir_ / "liste.txt", Good);
  ASSERT_EQ(::chmod(data().c_str(), 0444), 0);
  // As root the mode bits would stop no one, so the import runs as the
  // ordinary user who owns the file and its directory, as a user's own
  // `chmod 444` file is.
  constexpr uid_t Nobody = 65534;
  const bool asRoot = ::geteuid() == 0;
  if (asRoot) {
    // mkdtemp makes the directory accessible to its owner alone, so without this change the
    // ordinary user could not even reach the files.
    ASSERT_EQ(::chown(dir_.c_str(), Nobody, Nobody), 0);
    ASSERT_EQ(::chown(data().c_str(), Nobody, Nobody), 0);
  }
  const int status = RunInChild(
      {"import", (dir_ / "liste.txt").string(), data().string()},
      [&] {
        // The group goes first, because after setuid the process may no longer change it. Status
        // 99 means that the rights could not be dropped, so the test fails instead of running as
        // root.
        if (asRoot && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) ::_exit(99);
      },
      err_);
  EXPECT_EQ(status, vokabel::ExitBadInput);
  EXPECT_NE(err_.str().find("Dateizugriff verweigert"), std::string::npos) << err_.str();
  EXPECT_EQ(Slurp(data()), old);
  // The tool must not lift the write protection to get its way, although the owner would be
  // allowed to.
  EXPECT_EQ(fs::status(data()).permissions(), fs::perms(0444));
  EXPECT_EQ(DirectoryNames(), (std::vector<std::string>{"liste.txt", "vokabel.dat"}));
}

TEST_F(VokabelTool, AFailedImportPutsTheFileBackToItsOldLength) {
  const std::string old = Record("first", "erstens");
  Spill(data(), old);
  std::string list;
  // 200 records of 76 bytes and the old one make 15276 bytes, well past the limit of 8192 set
  // below. The numbers make every pair different, so none is skipped as a duplicate.
  for (int i = 0; i < 200; ++i) list += "word " + std::to_string(i) + "\tWort\n";
  Spill(dir_ / "liste.txt", list);
  // A file size limit makes the append fail part way, like a full disk.
  const int status = RunInChild(
      {"import", (dir_ / "liste.txt").string(), data().string()},
      [] {
        ::signal(SIGXFSZ, SIG_IGN);
        // SIGXFSZ would end the process at the limit. With the signal ignored, the write fails
        // with an error the tool can handle.
        const rlimit limit{8192, 8192};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      },
      err_);
  EXPECT_EQ(status, vokabel::ExitBadInput);
  EXPECT_NE(err_.str().find("bleibt unverändert"), std::string::npos) << err_.str();
  // Some new records may have reached the file before the failure, so equal bytes show that they
  // were cut off again.
  EXPECT_EQ(Slurp(data()), old);
  EXPECT_EQ(DirectoryNames(), (std::vector<std::string>{"liste.txt", "vokabel.dat"}));
}

TEST_F(VokabelTool, ASecondImportIsToldWhichProgramHoldsTheFile) {
  Spill(data(), Record("first", "erstens"));
  // The same lock as a trainer's, but under the tool's own name. The message then has to give the
  // name and process number instead of speaking of Lexikant.
  HeldLock import(data(), "vokabel");
  EXPECT_EQ(Import(Good), vokabel::ExitBadInput);
  EXPECT_NE(err_.str().find("wird von einem anderen Programm (vokabel, Prozess " +
                            std::to_string(import.pid()) + ") benutzt und bleibt unverändert"),
            std::string::npos)
      << err_.str();
  EXPECT_EQ(err_.str().find("Lexikant"), std::string::npos) << err_.str();
}

// A write that fails, as on a full disk (here a file size limit), after the
// import made the file: the new file goes again, also behind a symlink, and
// the message says so with the cause in German.
TEST_F(VokabelTool, AFailedImportIntoANewFileLeavesNoFileBehind) {
  Spill(dir_ / "liste.txt", Good);
  fs::create_directories(dir_ / "elsewhere");
  // The link points to a file that does not exist yet, so the import has to create the target in
  // the other directory.
  fs::create_symlink(dir_ / "elsewhere" / "neu.dat", dir_ / "link.dat");
  for (const char* name : {"neu.dat", "link.dat"}) {
    SCOPED_TRACE(name);
    const int status = RunInChild(
        {"import", (dir_ / "liste.txt").string(), (dir_ / name).string()},
        [] {
          ::signal(SIGXFSZ, SIG_IGN);
          // With a limit of 0 the file can still be created, but its first byte cannot be written.
          const rlimit limit{0, 0};
          ::setrlimit(RLIMIT_FSIZE, &limit);
        },
        err_);
    EXPECT_EQ(status, vokabel::ExitBadInput);
    EXPECT_NE(
        err_.str().find("kann nicht geschrieben werden (die Datei würde zu groß); die Vokabeldatei wurde "
                        "nicht angelegt"),
        std::string::npos)
        << err_.str();
  }
  EXPECT_FALSE(fs::exists(dir_ / "neu.dat"));
  EXPECT_FALSE(fs::exists(dir_ / "elsewhere" / "neu.dat"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.dat")) << "the user's symlink stays";
  EXPECT_TRUE(fs::is_empty(dir_ / "elsewhere"));
}

TEST_F(VokabelTool, CommonSystemCausesAreGivenInGerman) {
  // EIO stands for the causes without a German text of their own: they fall back to the system's
  // wording.
  const std::pair<int, const char*> Causes[] = {{ENOSPC, "kein Platz mehr auf dem Datenträger"},
                                                {EACCES, "keine Berechtigung"},
                                                {EROFS, "das Dateisystem ist schreibgeschützt"},
                                                {ENOENT, "nicht gefunden"},
                                                {EIO, std::strerror(EIO)}};
  for (const auto& [error, cause] : Causes) EXPECT_EQ(vokabel::SystemCause(error), cause);
}

// A list without end, or of more lines than any list for a vocabulary file,
// is refused after a bounded read in bounded memory, never by running out of it.
TEST_F(VokabelTool, AnEndlessOrHugeListIsRefusedInBoundedMemory) {
#if !defined(__SANITIZE_ADDRESS__)
  // Left out under the address sanitizer, which reserves far more address space than the limit
  // below allows. The list /dev/zero has neither a line end nor an end, so reading up to either
  // would not finish.
  const int status = RunInChild(
      {"import", "/dev/zero", data().string()},
      [] {
        // 512 times 2 to the 20th, or 512 MB of address space, ample for the 16 MB the tool
        // accepts.
        const rlimit limit{512L << 20, 512L << 20};
        ::setrlimit(RLIMIT_AS, &limit);
      },
      err_);
  EXPECT_EQ(status, vokabel::ExitBadInput);
  EXPECT_NE(err_.str().find("/dev/zero: die Liste ist länger als 16 MB"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("wurde nicht angelegt"), std::string::npos) << err_.str();
  EXPECT_FALSE(fs::exists(data()));
#endif
  std::string lines;
  // The loop includes its upper bound and so writes 524273 lines, one more than 16 times 32767. At
  // 4 bytes each they come to about 2 MB, far below the 16 MB limit, so it is the number of lines
  // that is refused.
  for (long i = 0; i <= 16L * vocab::MaxRecords; ++i) lines += "a;b\n";
  EXPECT_EQ(Import(lines), vokabel::ExitBadInput);
  EXPECT_NE(err_.str().find("die Liste hat mehr als 524272 Zeilen"), std::string::npos) << err_.str();
  EXPECT_FALSE(fs::exists(data()));
}

TEST_F(VokabelTool, ImportRefusesADirectoryByName) {
  // A directory takes the place of the data file; the message has to say so instead of giving a
  // general write error.
  fs::create_directories(data());
  EXPECT_EQ(Import(Good), vokabel::ExitBadInput);
  EXPECT_NE(err_.str().find("ist ein Verzeichnis"), std::string::npos) << err_.str();
}

TEST_F(VokabelTool, ForeignWordsThatLookLikeCommentsSurviveExportAndImport) {
  // Without the C++ escapes the words are \#1, \\#2 and \x. One backslash is taken off the first
  // two, which are stored as #1 and \#2, while \x stays as it is because no # follows its
  // backslash.
  ASSERT_EQ(Import("\\#1\tNummer eins\n# a comment\n\\\\#2\tmit Backslash\n\\x\tBackslash allein\n"),
            vokabel::ExitSuccess)
      << err_.str();
  const std::string stored =
      Record("#1", "Nummer eins") + Record("\\#2", "mit Backslash") + Record("\\x", "Backslash allein");
  ASSERT_EQ(Slurp(data()), stored);
  ASSERT_EQ(Run({"export", data().string()}), vokabel::ExitSuccess);
  EXPECT_EQ(out_.str(), "\\#1\tNummer eins\n\\\\#2\tmit Backslash\n\\x\tBackslash allein\n");

  const std::string exported = out_.str();
  // With the old file still there, every pair would be skipped as a duplicate and the comparison
  // would prove nothing.
  fs::remove(data());
  ASSERT_EQ(Import(exported), vokabel::ExitSuccess) << err_.str();
  EXPECT_EQ(Slurp(data()), stored);
}

// Lists saved in other encodings, read from the files in word_lists/.
struct EncodedList {
  const char* name;
  const char* file;
  std::vector<std::string> options;
  int status;
  std::string records;            // what the file holds afterwards
  std::vector<std::string> says;  // in the one message or the summary
};

// Shares the fixture with RefusedList but reads lists from the source tree, since their exact
// bytes matter.
class ListEncoding : public VokabelTool, public ::testing::WithParamInterface<EncodedList> {};

TEST_P(ListEncoding, IsConvertedWhenNamedAndRefusedWithOneHintWhenNot) {
  const EncodedList& c = GetParam();
  std::vector<std::string> args{"import"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  args.push_back(std::string(LEXIKANT_SOURCE_DIR) + "/tests/tools/word_lists/" + c.file);
  args.push_back(data().string());
  EXPECT_EQ(Run(args), c.status) << err_.str();
  // A missing file counts as empty, so the rows that expect a refusal give "" for their records.
  EXPECT_EQ(fs::exists(data()) ? Slurp(data()) : "", c.records);
  // Joined so that a row need not say whether its texts belong to the summary or to the error
  // message.
  const std::string said = out_.str() + err_.str();
  for (const std::string& part : c.says)
    EXPECT_NE(said.find(part), std::string::npos) << part << "\n" << said;
  if (c.status != vokabel::ExitSuccess) {
    // The list has several lines in the wrong encoding, yet the user gets one hint and not one
    // message for each of them.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
}

// Shared by the rows that read latin1.tsv as Latin-1 and as CP1252. The two encodings differ only
// from 0x80 to 0x9F, so letters such as ä, ü, ß and é come out the same.
const std::string Latin1Records = Record("the house", "das H\x84uschen") +
                                  Record("to greet",
                                         "gr\x81\xE1"
                                         "en") +
                                  Record("caf\x82", "der Kaffee");

// Names of encodings may be in capitals and follow an equals sign. The byte 0x80 is the euro sign
// in CP1252 but a control character in Latin-1, so the wrong choice is refused with a hint at the
// other. An unknown encoding is a usage error, as the fault lies in the option and not in the
// list.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ListEncoding,
    ::testing::Values(
        EncodedList{"Latin1AsUtf8",
                    "latin1.tsv",
                    {},
                    vokabel::ExitBadInput,
                    "",
                    {"Zeile 2:", "0xE4", "--encoding latin1", "--encoding cp1252", "nicht angelegt"}},
        EncodedList{"Latin1",
                    "latin1.tsv",
                    {"--encoding", "latin1"},
                    vokabel::ExitSuccess,
                    Latin1Records,
                    {"3 Vokabeln angehängt"}},
        EncodedList{
            "Latin1AsCp1252", "latin1.tsv", {"--encoding=CP1252"}, vokabel::ExitSuccess, Latin1Records, {}},
        EncodedList{"Cp1252",
                    "cp1252.tsv",
                    {"--encoding", "cp1252"},
                    vokabel::ExitSuccess,
                    Record("euro", "der Euro (EUR)") + Record("\"quoted\"", "'so' - gesagt...") +
                        Record("oeuvre", "Oeuvre"),
                    {"9 Zeichen, die es in Codepage 437 nicht gibt"}},
        EncodedList{"Cp1252AsLatin1",
                    "cp1252.tsv",
                    {"--encoding", "latin1"},
                    vokabel::ExitBadInput,
                    "",
                    {"Zeile 1:", "0x80 ist in Latin-1 ein Steuerzeichen", "--encoding cp1252"}},
        EncodedList{"UnknownEncoding",
                    "latin1.tsv",
                    {"--encoding", "ebcdic"},
                    vokabel::ExitUsage,
                    "",
                    {"unbekannte Zeichenkodierung"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VokabelTool, TypographicCharactersAreReplacedAndCounted) {
  // One dash, two double quotes, two single quotes and one ellipsis make the six replaced
  // characters. The ellipsis counts once though it turns into three dots, and ß exists in code
  // page 437 and is not counted.
  ASSERT_EQ(Import("der Milchkaffee – süß\tmilky coffee\n„Haus“\t‚house‘ …\n"), vokabel::ExitSuccess)
      << err_.str();
  EXPECT_EQ(Slurp(data()),
            Record("der Milchkaffee - s\x81\xE1", "milky coffee") + Record("\"Haus\"", "'house' ..."));
  // The line end in front of the 6 keeps a number such as 16 from matching.
  EXPECT_NE(out_.str().find("\n6 Zeichen, die es in Codepage 437 nicht gibt"), std::string::npos)
      << out_.str();

  ASSERT_EQ(Import("plain\tschlicht\n"), vokabel::ExitSuccess);
  EXPECT_EQ(out_.str().find("Zeichen"), std::string::npos)
      << "nothing replaced, nothing said: " << out_.str();
}

TEST_F(VokabelTool, PairsAlreadyThereOrRepeatedAreSkippedUnlessAllowed) {
  const std::string old = Record("the house", "das Haus");
  Spill(data(), old);
  // The first line is already in the file, the second equals it once trimmed, and the fourth
  // repeats the third. That makes three duplicates; "neu!" differs in its translation and is a
  // pair of its own.
  const std::string list = "the house\tdas Haus\n  the house \t das Haus\nnew\tneu\nnew\tneu\nnew\tneu!\n";
  ASSERT_EQ(Import(list), vokabel::ExitSuccess) << err_.str();
  EXPECT_EQ(Slurp(data()), old + Record("new", "neu") + Record("new", "neu!"));
  EXPECT_NE(out_.str().find("3 doppelte Vokabeln übergangen"), std::string::npos) << out_.str();

  // Importing the same list again adds nothing and still counts as a success.
  ASSERT_EQ(Import(list), vokabel::ExitSuccess) << err_.str();
  EXPECT_EQ(Slurp(data()), old + Record("new", "neu") + Record("new", "neu!"));
  EXPECT_NE(out_.str().find("keine neuen Vokabeln"), std::string::npos) << out_.str();

  Spill(dir_ / "liste.txt", list);
  // Calls Run directly, because Import has no place for an option. The file held three records and
  // all five lines are added, which makes eight.
  ASSERT_EQ(Run({"import", "--allow-duplicates", (dir_ / "liste.txt").string(), data().string()}),
            vokabel::ExitSuccess);
  EXPECT_EQ(Slurp(data()).size(), 8u * vocab::RecordLength);
}

TEST_F(VokabelTool, SkippedDuplicatesDoNotCountTowardsTheLargestRecordNumber) {
  std::string full;
  // Written straight to the file, so the identical records are not weeded out and the file is
  // full.
  for (long n = 0; n < vocab::MaxRecords; ++n) full += Record("a", "A");
  Spill(data(), full);
  // The pair is already there, so nothing has to be added and the full file is no obstacle. The
  // next pair is new and would need one more record.
  EXPECT_EQ(Import("a\tA\n"), vokabel::ExitSuccess) << err_.str();
  EXPECT_EQ(Import("b\tB\n"), vokabel::ExitBadInput);
  EXPECT_EQ(fs::file_size(data()), full.size());
}

TEST_F(VokabelTool, TenBadLinesAreListedAndTheRestCounted) {
  std::string list = Good;
  for (int n = 0; n < 13; ++n) list += "no tab " + std::to_string(n) + "\n";
  EXPECT_EQ(Import(list), vokabel::ExitBadInput);
  const std::string said = err_.str();
  EXPECT_NE(said.find("Zeile 11:"), std::string::npos) << said;
  EXPECT_EQ(said.find("Zeile 12:"), std::string::npos) << said;
  EXPECT_NE(said.find("und 3 weitere fehlerhafte Zeilen"), std::string::npos) << said;
  EXPECT_NE(said.find("13 fehlerhafte Zeilen"), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(data()));
}

}  // namespace
