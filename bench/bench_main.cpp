// The benchmarks' own start: our options are taken out of the arguments
// before the library sees the rest.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "bench_options.h"

namespace bench_support {

// Built on the first call, so main and the benchmarks share one object without depending on the
// order in which statics are initialised.
BenchOptions& Options() {
  static BenchOptions options;
  return options;
}

}  // namespace bench_support

int main(int argc, char** argv) {
  bench_support::BenchOptions& options = bench_support::Options();
  // An empty variable counts as unset and leaves the default; an empty --term= does replace it.
  if (const char* data = std::getenv("LEXIKANT_BENCH_DATA"); data && *data) options.dataFile = data;
  if (const char* term = std::getenv("LEXIKANT_BENCH_TERM"); term && *term) options.term = term;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (i > 0 && arg.starts_with("--data=")) {
      options.dataFile = arg.substr(7);
    } else if (i > 0 && arg.starts_with("--term=")) {
      options.term = arg.substr(7);
    } else {
      rest.push_back(argv[i]);
    }
  }
  // Counted before the null goes in, so rest has argv's shape: restCount entries, then an
  // uncounted null. Initialize takes out the flags it knows and lowers restCount.
  int restCount = static_cast<int>(rest.size());
  rest.push_back(nullptr);
  benchmark::Initialize(&restCount, rest.data());
  if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
