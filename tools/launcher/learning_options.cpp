/*
 * Carries the learning-record options of one call from raw arguments to their effect: environment
 * variables for the trainer, or a report on the given stream. TakeLearningOption collects them one
 * argument at a time and keeps values as text. CheckLearningOptions then judges them together and
 * has to run before PassLearningRecord or PrintStanding, which use the values without testing them
 * again. The report pairs the stored record with checksums of the vocabulary file as it is now.
 */
#include "tools/launcher/learning_options.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "learning/calendar.h"
#include "learning/record_file.h"
#include "learning/review_log.h"
#include "learning/standing.h"
#include "tools/collections/collection.h"

namespace launcher {

namespace {

constexpr int RecordLength = 76;
constexpr int MaxNewPerDay = 9999;

// Takes both `--neu 5` and `--neu=5`; only the first form moves `i` on. A missing value still
// returns true, so the caller reports that error and not an unknown argument. `--neu=` gives an
// empty value, which the later checks treat as not given.
bool Value(const std::vector<std::string>& args, std::size_t& i, const std::string& name, std::string& value,
           std::string& error) {
  if (args[i].rfind(name + "=", 0) == 0) {
    value = args[i].substr(name.size() + 1);
    return true;
  }
  if (args[i] != name) return false;
  if (i + 1 == args.size()) {
    error = name + " braucht einen Wert; Hilfe mit: lexikant --help";
  } else {
    value = args[++i];
  }
  return true;
}

bool WholeNumber(const std::string& text, int& value) {
  // The length is limited before the conversion, so std::stoi cannot overflow; a sign, a blank or
  // `00020` is refused here too.
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  value = std::stoi(text);
  return value <= MaxNewPerDay;
}

// The checksums of the collection's pairs as the trainer sees them: the
// vocabulary file in records of 76 bytes, a short last one padded.
std::vector<std::uint32_t> PairChecksums(const std::string& collectionDirectory) {
  // A file that cannot be opened leaves the data empty and so gives no checksums, not an error.
  std::ifstream in(collections::VocabularyPath(collectionDirectory), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string data = bytes.str();
  // Rounds to the nearest record: a tail of 38 bytes or more counts, a shorter one is dropped. 190
  // bytes give (190 + 38) / 76 = 3 records, 189 give 2.
  const std::size_t count = (data.size() + RecordLength / 2) / RecordLength;
  std::vector<std::uint32_t> checksums;
  for (std::size_t n = 0; n < count; ++n) {
    std::string record = data.substr(n * RecordLength, RecordLength);
    record.resize(RecordLength, ' ');
    checksums.push_back(learning::PairChecksum(record));
  }
  return checksums;
}

}  // namespace

std::int32_t Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return learning::DayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

void PrintLearningHelp(std::ostream& out) {
  out << "Lernstand: lexikant merkt sich jede Bewertung der Abfrage (F3) je Sammlung in\n"
         "$XDG_STATE_HOME/lexikant (sonst ~/.local/state/lexikant), nie in VOKABEL.DAT.\n"
         "  -w, --wiederholen    Abfragen fragt, was heute fällig ist (das am längsten\n"
         "                       Überfällige zuerst), dann neue Vokabeln in der\n"
         "                       Reihenfolge der Datei.\n"
         "  --neu N              höchstens N neue Vokabeln am Tag, 0 bis 9999 (sonst 20)\n"
         "  --behalten R         gewünschte Erinnerung, 0.80 bis 0.97 (sonst 0.90)\n"
         "  --pruefung JJJJ-MM-TT\n"
         "                       bis zum Prüfungstag: Vokabeln, die an dem Tag unter\n"
         "                       95 % Erinnerung fielen, kommen früher dran\n"
         "                       (höchstens 20 zusätzliche am Tag)\n"
         "  --ohne-lernstand     nichts merken: das Programm wie ohne Lernstand\n"
         "  --lernstand          zeigt Ihren Lernstand je Block und die fälligen\n"
         "                       Vokabeln der nächsten 14 Tage; dazu --datum JJJJ-MM-TT\n"
         "                       (erwartete Erinnerung an diesem Tag), --csv (für eine\n"
         "                       Tabellenkalkulation) oder --protokoll (alle Bewertungen\n"
         "                       als CSV für den FSRS-Optimierer).\n";
}

bool TakeLearningOption(const std::vector<std::string>& args, std::size_t& i, LearningOptions& options,
                        std::string& error) {
  const std::string& arg = args[i];
  if (arg == "--wiederholen" || arg == "-w") return options.Review = true;
  if (arg == "--ohne-lernstand") return options.Without = true;
  if (arg == "--lernstand") return options.Standing = true;
  if (arg == "--csv") return options.Csv = true;
  if (arg == "--protokoll") return options.Log = true;
  // Value leaves `i` and the field alone when the name differs, so the chain stops at the one
  // option that matches.
  return Value(args, i, "--neu", options.NewPerDay, error) ||
         Value(args, i, "--behalten", options.Retention, error) ||
         Value(args, i, "--pruefung", options.TestDate, error) ||
         Value(args, i, "--datum", options.Date, error);
}

// Values are judged first, then combinations, and the first fault found is the answer.
std::string CheckLearningOptions(const LearningOptions& o, std::int32_t today) {
  int number = 0;
  if (!o.NewPerDay.empty() && !WholeNumber(o.NewPerDay, number)) {
    return "--neu braucht eine ganze Zahl von 0 bis 9999, nicht „" + o.NewPerDay + "“.";
  }
  if (!o.Retention.empty()) {
    char* end = nullptr;
    const double retention = std::strtod(o.Retention.c_str(), &end);
    // `end` must reach the end of the text, so `0.9x` is refused. The range is tested as a negated
    // whole because NaN fails both comparisons and would slip through a test for too small or too
    // large.
    if (*end != '\0' || o.Retention.empty() || !(retention >= 0.80 && retention <= 0.97)) {
      return "--behalten braucht einen Wert von 0.80 bis 0.97, nicht „" + o.Retention + "“.";
    }
  }
  for (const std::string* date : {&o.TestDate, &o.Date}) {
    if (!date->empty() && !learning::ParseIsoDate(*date)) {
      return "„" + *date + "“ ist kein Datum der Form JJJJ-MM-TT.";
    }
  }
  // Getting ready for a day gone by would bring nothing forward.
  if (const auto testDay = learning::ParseIsoDate(o.TestDate); testDay && *testDay < today) {
    return "Der Prüfungstag " + o.TestDate +
           " ist schon vorbei; --pruefung braucht heute oder einen "
           "späteren Tag.";
  }
  // Without --wiederholen, PassLearningRecord returns before it hands these three on, so they
  // would be dropped silently.
  const bool reviewOnly = !o.NewPerDay.empty() || !o.Retention.empty() || !o.TestDate.empty();
  if (reviewOnly && !o.Review) return "--neu, --behalten und --pruefung gelten nur mit --wiederholen.";
  if (o.Without && (o.Review || o.Standing))
    return "--ohne-lernstand schließt --wiederholen und --lernstand aus.";
  if ((o.Csv || o.Log || !o.Date.empty()) && !o.Standing)
    return "--datum, --csv und --protokoll gelten nur mit --lernstand.";
  if (o.Standing && o.Review) return "--lernstand und --wiederholen schließen einander aus.";
  return {};
}

bool PassLearningRecord(const LearningOptions& options, const std::string& collection, std::string& error) {
  // Cleared first, since below only the given options are set: an inherited LEXIKANT_NEU would
  // otherwise still apply to a start without --neu.
  for (const char* name : {"LEXIKANT_LERNSTAND", "LEXIKANT_WIEDERHOLEN", "LEXIKANT_NEU", "LEXIKANT_BEHALTEN",
                           "LEXIKANT_PRUEFUNG"}) {
    ::unsetenv(name);
  }
  // Comes before the directory is looked up, so --ohne-lernstand also works where no place for a
  // record is known.
  if (options.Without) return true;
  const std::string directory = learning::RecordDirectory(collection);
  if (directory.empty()) {
    error = "kein Ort für den Lernstand bekannt; bitte HOME oder XDG_STATE_HOME setzen oder --ohne-lernstand";
    return false;
  }
  ::setenv("LEXIKANT_LERNSTAND", directory.c_str(), 1);
  if (!options.Review) return true;
  ::setenv("LEXIKANT_WIEDERHOLEN", "1", 1);
  if (!options.NewPerDay.empty()) ::setenv("LEXIKANT_NEU", options.NewPerDay.c_str(), 1);
  if (!options.Retention.empty()) ::setenv("LEXIKANT_BEHALTEN", options.Retention.c_str(), 1);
  if (!options.TestDate.empty()) ::setenv("LEXIKANT_PRUEFUNG", options.TestDate.c_str(), 1);
  return true;
}

int PrintStanding(const LearningOptions& options, const std::string& collection,
                  const std::string& collectionDirectory, std::ostream& out, std::ostream& err) {
  const std::string directory = learning::RecordDirectory(collection);
  // The log is read by itself, so it can be printed even when there is no usable record; --csv and
  // --datum have no effect on it.
  if (options.Log) {
    out << learning::OptimizerCsv(learning::ReadLogFile(directory));
    return EXIT_SUCCESS;
  }
  std::string why;
  const std::optional<learning::LearningRecord> record = learning::ReadRecordFile(directory, &why);
  // A reason means a record is there but unusable, which fails; no reason means none has been made
  // yet, which is a normal answer.
  if (!record && !why.empty()) {
    err << "lexikant: Der Lernstand in " << directory << " ist " << why
        << "; der nächste Start von lexikant legt ihn beiseite und baut ihn neu auf.\n";
    return EXIT_FAILURE;
  }
  if (!record) {
    out << "Noch kein Lernstand: er beginnt mit der ersten Abfrage (F3) in lexikant.\n";
    return EXIT_SUCCESS;
  }
  const std::int32_t today = Today();
  // The dereference relies on CheckLearningOptions having refused a date that does not parse.
  const std::int32_t recallDay = options.Date.empty() ? today : *learning::ParseIsoDate(options.Date);
  const std::vector<std::uint32_t> checksums = PairChecksums(collectionDirectory);
  for (int direction = 0; direction < 2; ++direction) {
    // Direction 0 is reported for every record, direction 1 only when the record has it.
    if (direction == 1 && !learning::HasDirection(*record, 1)) break;
    const learning::Standing standing =
        learning::ComputeStanding(*record, checksums, direction, today, recallDay);
    if (direction == 1) out << "\n";
    out << (options.Csv ? learning::StandingCsv(standing) : learning::StandingText(standing));
  }
  return EXIT_SUCCESS;
}

}  // namespace launcher
