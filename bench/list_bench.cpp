// Building the list of the range when the whole of the largest file the
// record numbers allow (or the file given) is selected.
#include <benchmark/benchmark.h>

#include "bench_vocabulary.h"
#include "pc/clock.h"
#include "pc/scripted_console.h"
#include "pc/speaker.h"
#include "trainer/list_window.h"
#include "trainer/trainer.h"
#include "tui/kit.h"

namespace {

void BM_BuildRangeLinesWholeFile(benchmark::State& state) {
  const bench_support::BenchVocabulary vocabulary;
  pc::ScriptedConsole console;
  pc::FixedClock clock;
  pc::RecordingSpeaker speaker;
  tui::KIT_Init(console, clock, speaker);
  vocab::TrainerState& s = trainer::State();
  s.DataFile = vocabulary.open();
  s.FirstRecord = 1;
  s.LastRecord = vocab::RecordCount(s.DataFile);
  s.RangeText = " 1-" + vocab::NumberText(vocab::CountBlocks(s.DataFile));
  for (auto _ : state) {
    trainer::BuildRangeLines();
    benchmark::DoNotOptimize(trainer::ListLines.size());
  }
  state.counters["records"] = s.LastRecord;
  state.SetItemsProcessed(state.iterations() * s.LastRecord);
  trainer::ListLines.clear();
  s.DataFile.close();
}

BENCHMARK(BM_BuildRangeLinesWholeFile)->Unit(benchmark::kMillisecond);

}  // namespace
