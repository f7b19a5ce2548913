#!/bin/sh
# Sets the trainer's search beside grep on the same vocabulary file, in one
# run: the median time of the search benchmark and the median of `grep -c -i`
# over the file, and their ratio (search / grep; below 1 the search is faster).
#
#   bench/compare.sh DATAFILE [TERM]
#
# TERM defaults to "zebra". The benchmark program is taken from
# $BUILD_DIR/bench (default: build/ beside this folder). grep's time is the
# whole process, start included; the search's is the pass over the file alone.
set -eu

if [ $# -lt 1 ] || [ ! -f "$1" ]; then
  echo "Aufruf: bench/compare.sh DATEI [SUCHBEGRIFF]" >&2
  exit 2
fi
data=$1
term=${2:-zebra}
here=$(cd "$(dirname "$0")" && pwd)
bench=${BUILD_DIR:-$here/../build}/bench/lexikant_bench
runs=${RUNS:-15}
if [ ! -x "$bench" ]; then
  echo "Das Benchmark-Programm fehlt: $bench (erst bauen, mit google-benchmark)" >&2
  exit 2
fi

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

search_ms=$("$bench" --data="$data" --term="$term" --benchmark_filter='^BM_SearchWholeFile$' \
  --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, '$1 ~ /_median"?$/ { t = $3; u = $5; gsub(/"/, "", u);
    if (u == "ns") t /= 1e6; else if (u == "us") t /= 1e3; else if (u == "s") t *= 1e3; print t }')

grep_ms=$(i=0; while [ "$i" -lt "$runs" ]; do
  start=$(date +%s%N)
  grep -c -i -a -- "$term" "$data" >/dev/null || true
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000 ))"
  i=$((i + 1))
done | median | awk '{ print $1 / 1000 }')

hits=$(grep -c -i -a -- "$term" "$data" || true)
echo "file: $data  term: $term  runs: $runs"
echo "search (median): $search_ms ms"
echo "grep -c -i (median, whole process): $grep_ms ms  (grep counts $hits lines; the file has records, not lines)"
awk -v s="$search_ms" -v g="$grep_ms" 'BEGIN { printf "ratio search / grep: %.2f\n", s / g }'
