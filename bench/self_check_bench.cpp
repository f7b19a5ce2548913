// The start-up self-check: the program file read and its CRC-32 compared with
// the stamp, for a program of today's size and for one ten times larger.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "trainer/integrity_check.h"

namespace {

void BM_ProgramSelfCheck(benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0));
  std::string image(size, '\0');
  std::mt19937 rng(1);
  // The fixed seed gives the same bytes on every run, so timings stay comparable.
  for (char& c : image) c = static_cast<char>(rng());
  char pattern[] = "/tmp/lexikant_bench_XXXXXX";
  if (mkdtemp(pattern) == nullptr) abort();
  const std::filesystem::path directory = pattern;
  const std::string path = (directory / "LEXIKANT.EXE").string();
  // Written once, outside the timed loop, so only the check itself is measured.
  std::ofstream(path, std::ios::binary) << trainer::StampedImage(image);
  bool intact = false;
  for (auto _ : state) {
    intact = trainer::ProgramFileIntact(path);
    benchmark::DoNotOptimize(intact);
  }
  // Holds the result of the last pass; a failed check is reported as an error, not as a valid
  // timing.
  if (!intact) state.SkipWithError("the stamped file did not check out");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
  std::filesystem::remove_all(directory);
}

// Image sizes in bytes before stamping: 440 << 10 is 450560, and the second is ten times that.
BENCHMARK(BM_ProgramSelfCheck)->Arg(440 << 10)->Arg(4400 << 10)->Unit(benchmark::kMicrosecond);

// Checksums 1 << 20 = 1048576 bytes already in memory, so its rate leaves out the file access that
// ProgramFileIntact needs.
void BM_Crc32(benchmark::State& state) {
  const std::string bytes(1 << 20, 'x');
  std::uint32_t crc = 0;
  for (auto _ : state) {
    crc = trainer::Crc32(0, bytes);
    benchmark::DoNotOptimize(crc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_Crc32)->Unit(benchmark::kMicrosecond);

}  // namespace
