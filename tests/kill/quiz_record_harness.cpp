// The trainer on a scripted console judging pairs of the quiz as fast as it
// can, each judgement saved in the learning record, for the kill test to stop
// at any moment; and the check of what a kill left.
//
//   quiz_record_harness run DIRECTORY COUNT   judges COUNT pairs (every third
//                                             not known); DIRECTORY holds the
//                                             program (prog/) and the record
//                                             (state/)
//   quiz_record_harness check DIRECTORY       status 0 when the record reads
//                                             and is what its log gives, with
//                                             or without the log's last line
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/program.h"
#include "learning/record_file.h"
#include "pc/clock.h"
#include "pc/keys.h"
#include "pc/scripted_console.h"
#include "pc/speaker.h"
#include "trainer/integrity_check.h"
#include "trainer/trainer.h"
#include "tui/kit.h"

namespace {

constexpr int Pairs = 200;

void PrepareProgram(const std::string& program) {
  const std::string programFile = program + "/LEXIKANT.EXE";
  if (std::ifstream(programFile)) return;
  std::ofstream(program + "/VOKABEL.DAT", std::ios::binary) << [] {
    std::string bytes;
    for (int n = 1; n <= Pairs; ++n) {
      std::string foreign = "Wort " + std::to_string(n);
      std::string translation = "word " + std::to_string(n);
      foreign.resize(31, ' ');
      translation.resize(45, ' ');
      bytes += foreign + translation;
    }
    return bytes;
  }();
  const std::string partial = programFile + ".part";
  std::ofstream(partial, std::ios::binary)
      << trainer::StampedImage("MZ image of the trainer for the kill test");
  std::rename(partial.c_str(), programFile.c_str());
}

int Run(const std::string& directory, int count) {
  const std::string program = directory + "/prog";
  PrepareProgram(program);
  ::setenv("LEXIKANT_LERNSTAND", (directory + "/state").c_str(), 1);
  pc::ScriptedConsole console;
  pc::FixedClock clock({2027, 1, 4, 10, 0, 0, 0});
  pc::RecordingSpeaker speaker;
  tui::KIT_Init(console, clock, speaker);
  dos::InitDrives({{'C', program}});
  dos::SetProgramPath("C:\\LEXIKANT.EXE");
  dos::SetConsole(&console);
  console.key(pc::key::F3);
  for (int n = 1; n <= count; ++n) {
    console.key(pc::key::Enter);
    console.key(n % 3 == 0 ? pc::key::Alt('n') : pc::key::Enter);
  }
  try {
    trainer::RunTrainer();
  } catch (const pc::ScriptExhausted&) {
    trainer::State().DataFile.close();
    dos::CloseAllFiles();
    dos::SetConsole(nullptr);
    return 0;
  }
  std::cerr << "quiz_record_harness: the trainer ended before the script did\n";
  return 1;
}

bool Same(const learning::LearningRecord& a, const learning::LearningRecord& b) {
  if (a.Pairs.size() != b.Pairs.size()) return false;
  for (const auto& [key, entry] : a.Pairs) {
    const auto other = b.Pairs.find(key);
    if (other == b.Pairs.end() || other->second.Card.DueDay != entry.Card.DueDay ||
        other->second.Card.memory.Stability != entry.Card.memory.Stability ||
        other->second.Card.Reviews != entry.Card.Reviews) {
      return false;
    }
  }
  return true;
}

int Check(const std::string& directory) {
  const std::string state = directory + "/state";
  std::string why;
  const std::optional<learning::LearningRecord> record = learning::ReadRecordFile(state, &why);
  std::vector<learning::LogEntry> log = learning::ReadLogFile(state);
  if (!record) {
    // Killed before the first save: no record, at most one logged line.
    if (why.empty() && log.size() <= 1) return 0;
    std::cerr << "the record does not read: " << why << "\n";
    return 1;
  }
  if (Same(*record, learning::RebuildRecord(log, {}))) return 0;
  log.pop_back();  // killed between the log's line and the record's save
  if (!log.empty() && Same(*record, learning::RebuildRecord(log, {}))) return 0;
  std::cerr << "the record is not what its log gives\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[1] : "";
  if (mode == "run" && argc == 4) return Run(argv[2], std::atoi(argv[3]));
  if (mode == "check" && argc == 3) return Check(argv[2]);
  std::cerr << "usage: quiz_record_harness run DIRECTORY COUNT | check DIRECTORY\n";
  return 2;
}
