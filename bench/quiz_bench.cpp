// Preparing a quiz over the largest range the record numbers allow: drawing
// the keys and the one sort, before the quiz window opens.
#include <benchmark/benchmark.h>

#include "trainer/quiz_shuffle.h"
#include "vocab/vocabulary.h"

namespace {

void BM_PrepareQuizOrder(benchmark::State& state) {
  const int last = static_cast<int>(state.range(0));
  std::uint64_t seed = 1;
  for (auto _ : state) {
    trainer::QuizRandom random(seed++);
    auto order = trainer::ShuffleRange(1, last, random);
    benchmark::DoNotOptimize(order.data());
  }
  state.SetItemsProcessed(state.iterations() * last);
}

BENCHMARK(BM_PrepareQuizOrder)->Arg(43)->Arg(vocab::MaxRecords)->Unit(benchmark::kMicrosecond);

}  // namespace
