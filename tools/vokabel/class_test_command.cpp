/*
 * Carries out `vokabel test`, from the arguments to a printed or written set. RunClassTest checks
 * the options, the title, the vocabulary file, the limits of the chosen blocks and the output
 * name, and returns with a message at the first problem, before anything is drawn. Then the sheets
 * are drawn and laid out as one code page 437 text, which goes either to Print, with CR LF line
 * ends, or to WriteText, as UTF-8. The seed travels along to the end so that the closing message
 * can name it.
 */
#include "tools/vokabel/class_test_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ostream>
#include <random>

#include "dos/file_lock.h"
#include "dos/printer.h"
#include "dos/runtime_error.h"
#include "pc/cp437.h"
#include "tools/vokabel/class_test.h"
#include "tools/vokabel/class_test_options.h"
#include "tools/vokabel/collection_option.h"
#include "tools/vokabel/command_line.h"
#include "tools/vokabel/data_file.h"
#include "vocab/vocabulary.h"

namespace vokabel {

namespace {

constexpr const char* DefaultTitle = "Vokabeltest";

// Every refusal of a set is one line and prints nothing.
int Refuse(std::ostream& err, const std::string& problem) {
  // Messages are UTF-8, unlike the texts for the pages, so code page 437 text has to be converted
  // before it gets here.
  err << "vokabel: " << problem << "\n";
  return ExitUsage;
}

// The title in code page 437, or a German reason in `problem`.
std::optional<std::string> TitleText(const std::optional<std::string>& given, std::string& problem) {
  // The default is plain ASCII and short, so it needs neither conversion nor the checks below.
  if (!given) return std::string(DefaultTitle);
  std::size_t bad = 0;
  std::optional<std::string> title = pc::Utf8ToCp437(*given, &bad);
  if (!title) {
    // `bad` counts from 0, the message from 1.
    problem = "--titel: das Zeichen an Stelle " + std::to_string(bad + 1) + " gibt es in Codepage 437 nicht";
    return std::nullopt;
  }
  for (const char c : *title) {
    // The cast keeps umlauts, which are bytes from 0x80 on: as signed values they would be
    // negative and pass for controls. A line end or form feed in the title would upset the line
    // count of every page.
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') {
      problem = "--titel darf keine Steuerzeichen enthalten";
      return std::nullopt;
    }
  }
  // Checked after the conversion, when size() counts characters: an umlaut has two bytes in UTF-8
  // but one here. The limit leaves room for the variant beside the title.
  if (title->size() > MaxTitleLength) {
    problem = "--titel darf höchstens " + std::to_string(MaxTitleLength) + " Zeichen lang sein, nicht " +
              std::to_string(title->size());
    return std::nullopt;
  }
  return title;
}

// The result is code page 437, where \x94 is the o umlaut. The literal is split after it because a
// hex escape takes in every hex digit that follows, and the c of "cke" is one.
std::string BlockText(int from, int to) {
  return from == to ? "Block " + std::to_string(from)
                    : "Bl\x94"
                      "cke " +
                          std::to_string(from) + " bis " + std::to_string(to);
}

// What the file and its blocks allow; empty when the set can be made.
std::string SetProblem(const ClassTestOptions& options, const std::string& dataPath, long records,
                       std::size_t pool) {
  const int blocks = vocab::CountBlocksFor(static_cast<int>(records));
  const std::string range =
      "--bloecke " + std::to_string(options.FromBlock) + "-" + std::to_string(options.ToBlock);
  // The order of the checks picks the most fitting message. A range beyond the file also leaves a
  // small or empty pool, so the blocks are checked before the number of pairs; otherwise the user
  // would read about too few words instead of a wrong block.
  if (options.FromBlock > options.ToBlock) return range + ": der erste Block steht hinter dem letzten";
  if (blocks == 0) return dataPath + " enthält keine Vokabeln";
  if (options.ToBlock > blocks) {
    return range + ": " + dataPath + " hat nur " +
           (blocks == 1 ? "einen Block" : std::to_string(blocks) + " Blöcke") + " (" +
           std::to_string(records) + " Vokabeln)";
  }
  // Converted because this text goes into a UTF-8 message here, not onto a page.
  const std::string blockText = pc::Cp437ToUtf8Text(BlockText(options.FromBlock, options.ToBlock));
  // The pool holds only pairs with both sides filled, so it can be smaller than the blocks'
  // records; the message says so. Passing this check also gives DrawSheets its pairs <= poolSize.
  if (static_cast<std::size_t>(options.Pairs) > pool) {
    return "--paare " + std::to_string(options.Pairs) + ": " + blockText +
           (options.FromBlock == options.ToBlock ? " enthält nur " : " enthalten nur ") +
           std::to_string(pool) + (pool == 1 ? " Vokabel" : " Vokabeln") + " mit beiden Seiten";
  }
  // More questions than this would not fit on one page of PageLines lines.
  if (options.Pairs > MaxTestPairs) {
    return "--paare " + std::to_string(options.Pairs) + ": auf ein Blatt passen höchstens " +
           std::to_string(MaxTestPairs) + " Fragen";
  }
  // This is the promise DrawSheets relies on to finish. Capped at the variants asked for, the
  // count is exact whenever it is too small: 3 words with 2 questions give 3 * 2 = 6, so 10
  // variants are refused and the message names 6.
  const long sheets = DifferentSheets(static_cast<long>(pool), options.Pairs, options.Variants);
  if (sheets < options.Variants) {
    return "--varianten " + std::to_string(options.Variants) + ": aus " + std::to_string(pool) +
           " Vokabeln lassen sich nur " + std::to_string(sheets) + " verschiedene Blätter mit " +
           std::to_string(options.Pairs) + (options.Pairs == 1 ? " Frage" : " Fragen") + " machen";
  }
  return {};
}

std::string PrinterTrouble(int code) {
  switch (code) {
    case dos::err::OutOfPaper: return "Ihr Drucker hat kein Papier mehr";
    case dos::err::DeviceUnavailable: return "Kein Drucker vorhanden";
    // Every other code ends here; Print adds the number to the message, so it isn't lost.
    default: return "Ihr Drucker ist nicht bereit";
  }
}

// To the trainer's printer: code page 437 with CR LF, which the printer
// setting hands on as it is to a printer file and as UTF-8 to a command.
// One statement for the whole set, so a spooler gets it as one job.
int Print(const std::string& text, std::ostream& out, std::ostream& err, std::uint64_t seed) {
  std::string problem;
  const char* setting = std::getenv("DOS_PRINTER");
  const std::unique_ptr<dos::PrinterDevice> printer = dos::PrinterFromSetting(setting, &problem);
  // A setting that yields no printer counts as wrong usage, while a printer that fails during the
  // job gives ExitBadInput below.
  if (!printer) return Refuse(err, problem);
  std::string bytes;
  // Only line ends change; the form feeds after the pages go through as they are.
  for (const char c : text) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
  try {
    printer->print(bytes);
  } catch (const dos::RuntimeError& failure) {
    // `setting` is null when the variable isn't set, and streaming a null pointer is undefined, so
    // the message names |lp instead.
    err << "vokabel: " << PrinterTrouble(failure.code()) << " (DOS_PRINTER=" << (setting ? setting : "|lp")
        << ", Fehler " << failure.code() << "); der Test wurde nicht gedruckt\n";
    return ExitBadInput;
  }
  out << "Test gedruckt; derselbe Satz wieder mit --seed " << seed << ".\n";
  return ExitSuccess;
}

// True when both names reach one existing file: the test must never take
// the place of the vocabulary it was drawn from.
bool IsSameFile(const std::string& first, const std::string& second) {
  struct stat a {};
  struct stat b {};
  // Device and inode together identify a file, so links and other spellings of the path are caught
  // as well. If either name doesn't exist, the answer is false, as for an output file still to be
  // created.
  return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

int WriteFailed(const std::string& path, int cause, std::ostream& err) {
  // A cause of 0 means that no system error is known; the brackets are then left out.
  err << "vokabel: " << path << ": der Test konnte nicht geschrieben werden"
      << (cause != 0 ? " (" + SystemCause(cause) + ")" : std::string()) << "\n";
  return ExitBadInput;
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // write may take fewer bytes than offered, so each round goes on behind those already written.
    // An interrupt before the first byte (EINTR) is simply tried again.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

int WriteText(const std::string& text, const std::string& path, std::ostream& out, std::ostream& err,
              std::uint64_t seed) {
  const std::string utf8 = pc::Cp437ToUtf8Text(text);
  // Only the set itself goes to `out` here. The closing line with the seed is left out, since it
  // would end up in the middle of a pipe's data; the key pages carry the seed.
  if (path == "-") {
    out << utf8;
    out.flush();
    // A full disk or closed pipe may show only once the buffer is flushed, so the state is checked
    // after that.
    if (!out) {
      err << "vokabel: der Test konnte nicht vollständig ausgegeben werden\n";
      return ExitBadInput;
    }
    return ExitSuccess;
  }
  // Opened without truncating first: a file another program holds (a
  // trainer's vocabulary file) must keep every byte.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return WriteFailed(path, errno, err);
  // The lock has to come before ftruncate: in the other order a file in use would already be empty
  // when the refusal is printed.
  if (!dos::TakeWriterLock(fd)) {
    ::close(fd);
    err << "vokabel: " << path
        << " wird von einem anderen Programm benutzt; der Test wird nicht hineingeschrieben\n";
    return ExitBadInput;
  }
  // Cutting to length 0 keeps the tail of a longer old file from staying behind the new text. If
  // it fails, nothing is written.
  const bool written = ::ftruncate(fd, 0) == 0 && WriteAll(fd, utf8);
  // errno is kept now because close may overwrite it.
  const int cause = written ? 0 : errno;
  // close can report a write error that came late, so success is announced only after it. If
  // writing had failed already, the next line reports that first cause instead.
  if (::close(fd) != 0 && written) return WriteFailed(path, errno, err);
  if (!written) return WriteFailed(path, cause, err);
  out << "Test nach " << path << " geschrieben; derselbe Satz wieder mit --seed " << seed << ".\n";
  return ExitSuccess;
}

}  // namespace

int RunClassTest(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ClassTestOptions options = ParseClassTestOptions(args);
  if (!options.Problem.empty()) return Refuse(err, options.Problem + "; Hilfe mit: vokabel --help");
  std::string problem;
  const std::optional<std::string> title = TitleText(options.Title, problem);
  if (!title) return Refuse(err, problem);
  std::string dataPath = options.Files.empty() ? std::string() : options.Files.front();
  // The options hold either a collection or one file, so the name taken above is empty when this
  // one replaces it.
  if (options.Collection) {
    int status = ExitUsage;
    const std::optional<std::string> path = CollectionVocabulary(*options.Collection, err, status);
    // CollectionVocabulary has already written its message and set the status.
    if (!path) return status;
    dataPath = *path;
  }
  const std::optional<std::string> bytes = ReadVocabularyFile(dataPath);
  if (!bytes) {
    err << "vokabel: " << dataPath << ": die Vokabeldatei gibt es nicht\n";
    return ExitBadInput;
  }
  // The division drops a partial record at the end, just as PairsOfRecords does, so count and pool
  // agree.
  const long records = static_cast<long>(bytes->size() / vocab::RecordLength);
  // The range isn't checked yet. Blocks beyond the file merely give a smaller or empty pool, which
  // SetProblem then explains.
  const std::vector<TestPair> pool = PairsOfRecords(*bytes, vocab::BlockFirstRecord(options.FromBlock),
                                                    vocab::BlockLastRecord(options.ToBlock));
  problem = SetProblem(options, dataPath, records, pool.size());
  if (!problem.empty()) return Refuse(err, problem);
  // Has to come before WriteText, which empties the file it opens.
  if (options.Output && IsSameFile(*options.Output, dataPath))
    return Refuse(
        err, "--ausgabe " + *options.Output + " ist die Vokabeldatei selbst; bitte eine andere Datei nennen");
  // A seed is chosen here, not inside the drawing, so that it can be printed and given again with
  // --seed.
  const std::uint64_t seed = options.Seed ? *options.Seed : std::random_device()();
  // Direction can be dereferenced: it starts with a value, and an unknown name sets Problem, which
  // was refused at the top.
  const std::vector<TestSheet> sheets =
      DrawSheets(pool.size(), options.Pairs, options.Variants, *options.Direction, seed);
  const std::string text = LayOutTest(
      pool, sheets, {*title, BlockText(options.FromBlock, options.ToBlock), *options.Direction, seed});
  return options.Output ? WriteText(text, *options.Output, out, err, seed) : Print(text, out, err, seed);
}

// The limits 30 and 26 are written out in the text and must follow MaxTestPairs and
// MaxTestVariants. The empty first line sets the part off from the help before it.
std::string ClassTestHelp() {
  return "\n"
         "Optionen von test:\n"
         "  --bloecke A-B        die Blöcke, aus denen gefragt wird (oder nur A)\n"
         "  --richtung RICHTUNG  F/D (so ohne Angabe) fragt das fremdsprachige Wort,\n"
         "                       D/F die Übersetzung, gemischt je zur Hälfte\n"
         "  --paare N            Fragen je Blatt, 1 bis 30\n"
         "  --varianten K        Zahl der verschiedenen Blätter, 1 bis 26 (ohne\n"
         "                       Angabe 1)\n"
         "  --titel TEXT         Überschrift jeder Seite (ohne Angabe Vokabeltest)\n"
         "  --ausgabe DATEI      schreibt in DATEI statt zu drucken (- für die\n"
         "                       Standardausgabe)\n"
         "  --seed ZAHL          wiederholt einen Satz; die Zahl steht auf jeder\n"
         "                       Lösungsseite\n"
         "Falsche Angaben (Blöcke außerhalb der Datei, mehr Paare, als die Blöcke\n"
         "haben, K nicht von 1 bis 26, unbekannte Richtung) nennt eine Zeile; dann\n"
         "wird nichts gedruckt, Rückgabewert 2.\n";
}

}  // namespace vokabel
