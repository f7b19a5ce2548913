// The word-list tool on the largest list the record numbers allow: the
// import's reading, checking and encoding of the pairs, and the export's
// writing of them back as text.
#include <benchmark/benchmark.h>

#include <string>

#include "tools/vokabel/data_file.h"
#include "tools/vokabel/export_list.h"
#include "tools/vokabel/word_list.h"
#include "vocab/vocabulary.h"

namespace {

std::string LargestList() {
  std::string list;
  for (int n = 1; n <= vocab::MaxRecords; ++n)
    list += "word " + std::to_string(n) + "\tdas Wort " + std::to_string(n) + " (Übung)\n";
  return list;
}

void BM_VokabelImport(benchmark::State& state) {
  const std::string list = LargestList();
  std::size_t records = 0;
  for (auto _ : state) {
    const vokabel::WordList parsed = vokabel::ParseWordList(list, 0);
    const std::string bytes = vokabel::EncodeRecords(parsed.Pairs);
    records = parsed.Pairs.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  if (records != static_cast<std::size_t>(vocab::MaxRecords)) state.SkipWithError("not every pair was taken");
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * records));
}

void BM_VokabelExport(benchmark::State& state) {
  const std::string bytes = vokabel::EncodeRecords(vokabel::ParseWordList(LargestList(), 0).Pairs);
  for (auto _ : state) {
    const std::string text = vokabel::FormatWordList(bytes);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * vocab::MaxRecords));
}

BENCHMARK(BM_VokabelImport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VokabelExport)->Unit(benchmark::kMillisecond);

}  // namespace
