#!/usr/bin/env bash
# `make clean` never deletes the user's words: a vocabulary left in the old
# working copy inside the build tree moves out first, and one already outside
# is never overwritten. Runs the real Makefile on scratch directories.
# Usage: clean_keeps_words.sh BUILD_DIR (unused: the scratch trees are its own)
set -u
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# One case: what build/run and run hold before, what run holds after.
clean() {
  rm -rf "$work/build" "$work/run"
  mkdir -p "$work/build/run"
  [ -n "$1" ] && printf %s "$1" >"$work/build/run/VOKABEL.DAT"
  if [ -n "$2" ]; then mkdir -p "$work/run"; printf %s "$2" >"$work/run/VOKABEL.DAT"; fi
  if [ -n "$3" ]; then printf %s "$3" >"$work/run/VOKABEL.DAT.from-build"; fi
  make -s -C "$source_dir" clean BUILD="$work/build" RUN="$work/run" >"$work/log" 2>&1
  status=$?
}
content() { [ -f "$1" ] && cat "$1"; }

clean "old words" "" ""
[ $status = 0 ] || fail "moving out: status $status"
[ "$(content "$work/run/VOKABEL.DAT")" = "old words" ] || fail "the words did not move to run/"
[ -e "$work/build" ] && fail "the build tree is still there"

clean "same" "same" ""
[ $status = 0 ] || fail "same file: status $status"
[ "$(content "$work/run/VOKABEL.DAT")" = "same" ] || fail "run/VOKABEL.DAT changed"

clean "inside" "outside" ""
[ $status = 0 ] || fail "two files: status $status"
[ "$(content "$work/run/VOKABEL.DAT")" = "outside" ] || fail "run/VOKABEL.DAT was overwritten"
[ "$(content "$work/run/VOKABEL.DAT.from-build")" = "inside" ] || fail "the build's words were not kept"

clean "third" "outside" "inside"
[ $status != 0 ] || fail "three different files: make clean went on"
[ "$(content "$work/build/run/VOKABEL.DAT")" = "third" ] || fail "the build's words were deleted"
[ "$(content "$work/run/VOKABEL.DAT.from-build")" = "inside" ] || fail "the kept words were overwritten"

clean "" "outside" ""
[ $status = 0 ] || fail "nothing to move: status $status"
[ "$(content "$work/run/VOKABEL.DAT")" = "outside" ] || fail "run/VOKABEL.DAT changed"

[ $failures = 0 ] && echo "clean keeps words: all cases"
exit $((failures > 0))
