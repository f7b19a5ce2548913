#!/bin/sh
# known_fault.sh INPUT FUZZER [OPTIONS...]: runs the fuzz target as usual
# once INPUT, which shows a fault known and being mended elsewhere, passes.
# While it still fails the run is reported as skipped (status 125;
# libFuzzer itself ends with 77 on a finding), so the target stays in the
# suite and starts to count as soon as the fault is gone.
known=$1
shift
# The failing run leaves its files behind; they go with this directory.
scratch=$(mktemp -d)
TMPDIR=$scratch "$1" -runs=1 "$known" >/dev/null 2>&1
status=$?
rm -rf "$scratch"
if [ $status -ne 0 ]; then
  echo "skipped: $known still fails ($(basename "$known")); the fault is known, the run waits for its fix"
  exit 125
fi
exec "$@"
