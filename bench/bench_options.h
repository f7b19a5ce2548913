#pragma once
// What the benchmarks may be pointed at from outside: a vocabulary file and
// a search term, from the command line (--data=FILE, --term=WORD) or the
// environment (LEXIKANT_BENCH_DATA, LEXIKANT_BENCH_TERM). The command line wins.
#include <string>

namespace bench_support {

struct BenchOptions {
  std::string dataFile;  // empty: the generated file of the largest size
  std::string term = "zebra";
};

BenchOptions& Options();

}  // namespace bench_support
