// The trainer's side of the learning record: the record taken over for the
// run, the session's pairs for review, and each judgement of the quiz.
#include "trainer/review.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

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

using BoxLines = std::pair<std::string, std::string>;

// `text` broken before the last blank (left out) that leaves the first line
// at most `width` long, or with `slashes` also after a '/' of a path.
BoxLines BreakLine(const std::string& text, std::size_t width, bool slashes) {
  if (text.size() <= width) return {text, ""};
  std::size_t cut = std::string::npos;
  for (std::size_t i = 1; i <= width; ++i) {
    if (text[i] == ' ' || (slashes && text[i - 1] == '/')) cut = i;
  }
  if (cut == std::string::npos) cut = width;
  return {text.substr(0, cut), text.substr(cut + (text[cut] == ' ' ? 1 : 0))};
}

// A message in the box's two lines, none cut: broken at a blank, or within a
// path; when the path is too long for the two lines, its start gives way to
// "...", so that the words around it and the collection's name stay.
BoxLines FitBox(const std::string& text) {
  constexpr std::size_t Short = 60;  // the first line's usual length
  constexpr auto Width = static_cast<std::size_t>(tui::KIT_MsgBoxLineWidth);
  for (const BoxLines& lines : {BreakLine(text, Short, false), BreakLine(text, Width, true)}) {
    if (lines.second.size() <= Width) return lines;
  }
  std::size_t start = text.find(" /");
  if (start == std::string::npos) return BreakLine(text, Width, true);
  ++start;
  const std::size_t end = std::min(text.find(' ', start), text.size());
  for (std::size_t slash = text.find('/', start + 1); slash < end; slash = text.find('/', slash + 1)) {
    BoxLines lines = BreakLine(text.substr(0, start) + "..." + text.substr(slash), Width, true);
    if (lines.second.size() <= Width) return lines;
  }
  BoxLines lines = BreakLine(text.substr(0, start) + "..." + text.substr(end), Width, true);
  lines.second.resize(std::min(lines.second.size(), Width));
  return lines;
}

void Tell(const std::string& utf8) {
  const BoxLines lines = FitBox(ScreenText(utf8));
  MsgResult = static_cast<std::int16_t>(tui::KIT_MsgBox(lines.first, lines.second, 'i'));
}

// A second trainer of the same learner is refused as on a vocabulary file in
// use: on a class's list, which many trainers may read, both get the file.
[[noreturn]] void RefuseSecondTrainer(const std::string& directory) {
  Chime();
  BoxLines lines{"Der Lernstand in " + ScreenText(directory),
                 "wird von einem anderen Lexikant benutzt. Lexikant wird beendet."};
  if (lines.first.size() > static_cast<std::size_t>(tui::KIT_MsgBoxLineWidth))
    lines = FitBox(lines.first + " " + lines.second);
  MsgResult = static_cast<std::int16_t>(tui::KIT_MsgBox(lines.first, lines.second, '!'));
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
