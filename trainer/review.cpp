// The trainer's side of the learning record: the record taken over for the
// run, the session's pairs for review, and each judgement of the quiz.
#include "trainer/review.h"

#include <cstdlib>
#include <string>

#include "learning/calendar.h"
#include "learning/record_file.h"
#include "learning/review_session.h"
#include "pc/cp437.h"
#include "trainer/data_file_open.h"
#include "trainer/trainer.h"
#include "tui/kit.h"
#include "vocab/vocabulary.h"

namespace trainer {

namespace {

struct ReviewRun {
  learning::RecordStore store;
  bool review = false;
  int newPerDay = learning::DefaultNewPerDay;
  learning::ScheduleSettings settings;
  std::optional<std::int32_t> testDay;
  bool saveFailureShown = false;
};

ReviewRun& Run() {
  static ReviewRun run;
  return run;
}

std::int32_t Today() {
  const pc::DateTime now = tui::KIT_Clock().now();
  return learning::DayNumber(now.year, now.month, now.day);
}

std::uint32_t ChecksumOf(int record) {
  const vocab::VocabularyRecord pair = vocab::ReadRecord(State().DataFile, record);
  return learning::PairChecksum(pair.ForeignWord + pair.Translation);
}

// Messages of the record hold the learner's paths in UTF-8 and go out in the
// screen's code page; what it lacks shows as '?'.
std::string ScreenText(const std::string& utf8) {
  if (const std::optional<std::string> text = pc::Utf8ToCp437(utf8)) return *text;
  std::string text;
  for (const char c : utf8) {
    if (static_cast<unsigned char>(c) < 0x80) {
      text += c;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      text += '?';
    }
  }
  return text;
}

// One message in the box's two lines, broken at a blank.
void Tell(const std::string& utf8) {
  constexpr std::size_t LineWidth = 60;
  const std::string text = ScreenText(utf8);
  std::size_t cut = text.size() <= LineWidth ? text.size() : text.rfind(' ', LineWidth);
  if (cut == std::string::npos) cut = LineWidth;
  const std::string second = cut < text.size() ? text.substr(cut + (text[cut] == ' ' ? 1 : 0)) : "";
  MsgResult = static_cast<std::int16_t>(tui::KIT_MsgBox(text.substr(0, cut), second, 'i'));
}

// A second trainer of the same learner is refused as on a vocabulary file in
// use: on a class's list, which many trainers may read, both get the file.
[[noreturn]] void RefuseSecondTrainer(const std::string& directory) {
  Chime();
  MsgResult = static_cast<std::int16_t>(
      tui::KIT_MsgBox("Der Lernstand in " + ScreenText(directory),
                      "wird von einem anderen Lexikant benutzt. Lexikant wird beendet.", '!'));
  if (MsgResult == 2) tui::KIT_Help(MessageHelpFile, "vokabeldatei benutzt");
  ShutDown(ExitStartRefused);
}

void ReadSettings(ReviewRun& run) {
  run.review = std::getenv("LEXIKANT_WIEDERHOLEN") != nullptr;
  if (const char* n = std::getenv("LEXIKANT_NEU")) run.newPerDay = std::atoi(n);
  if (const char* keep = std::getenv("LEXIKANT_BEHALTEN")) {
    const double retention = std::atof(keep);
    if (retention >= 0.80 && retention <= 0.97) run.settings.Retention = retention;
  }
  if (const char* date = std::getenv("LEXIKANT_PRUEFUNG")) run.testDay = learning::ParseIsoDate(date);
}

}  // namespace

void OpenLearningRecord() {
  ReviewRun& run = Run();
  run.store.close();
  run.review = false;
  run.newPerDay = learning::DefaultNewPerDay;
  run.settings = {};
  run.testDay.reset();
  run.saveFailureShown = false;
  const char* directory = std::getenv("LEXIKANT_LERNSTAND");
  if (!directory || !*directory) return;
  ReadSettings(run);
  std::string error;
  if (!run.store.open(directory, Today(), &error)) {
    run.review = false;
    if (run.store.heldByAnother()) RefuseSecondTrainer(directory);
    Tell(error);
    return;
  }
  if (!run.store.notice().empty()) Tell(run.store.notice());
}

void CloseLearningRecord() { Run().store.close(); }

std::optional<std::vector<std::int16_t>> ReviewOrder() {
  ReviewRun& run = Run();
  if (!run.review || !run.store.isOpen()) return std::nullopt;
  const vocab::TrainerState& state = State();
  learning::SessionRequest request;
  request.FirstRecord = state.FirstRecord;
  request.LastRecord = state.LastRecord;
  request.Direction = state.Direction;
  request.Today = Today();
  request.NewPerDay = run.newPerDay;
  request.ChecksumOf = ChecksumOf;
  request.TestDay = run.testDay;
  learning::SessionPlan plan = learning::PlanSession(run.store.record(), request);
  if (plan.Records.empty()) {
    const std::string next =
        plan.NextDay ? "Die nächste Vokabel ist am " + learning::GermanDate(*plan.NextDay) + " fällig."
                     : "Im gewählten Bereich gibt es keine Vokabeln.";
    MsgResult =
        static_cast<std::int16_t>(tui::KIT_MsgBox("Heute ist nichts mehr fällig."_cp, ScreenText(next), 'i'));
    if (MsgResult == 2) tui::KIT_Help(MessageHelpFile, "nichts fällig"_cp);
  }
  return std::move(plan.Records);
}

void RecordJudgement(std::int16_t record, bool known) {
  ReviewRun& run = Run();
  if (!run.store.isOpen()) return;
  learning::LogEntry entry;
  entry.Day = Today();
  entry.Record = record;
  entry.Direction = State().Direction;
  entry.Rating = known ? learning::Grade::Good : learning::Grade::Again;
  entry.Checksum = ChecksumOf(record);
  std::string error;
  if (!run.store.enter(entry, run.settings, &error) && !run.saveFailureShown) {
    run.saveFailureShown = true;  // once a run; the quiz itself goes on
    Tell(error);
  }
}

}  // namespace trainer
