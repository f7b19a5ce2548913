// The search's one pass over the largest file the record numbers allow (or
// the file given): every record read and both fields upper-cased, a rare
// term (or the one given) found in a few of them.
#include <benchmark/benchmark.h>

#include "bench_options.h"
#include "bench_vocabulary.h"
#include "trainer/search.h"

namespace {

void BM_SearchWholeFile(benchmark::State& state) {
  const bench_support::BenchVocabulary vocabulary;
  const dos::RecordFile file = vocabulary.open();
  const int count = vocab::RecordCount(file);
  const std::string key = trainer::SearchUpper(bench_support::Options().term);
  int hits = 0;
  for (auto _ : state) {
    tui::LineStore lines;
    hits = trainer::AppendHits(file, count, key, lines);
    benchmark::DoNotOptimize(lines.size());
  }
  state.counters["records"] = count;
  state.counters["hits"] = hits;
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_SearchWholeFile)->Unit(benchmark::kMillisecond);

}  // namespace
