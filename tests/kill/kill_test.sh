#!/bin/bash
# Writers of a vocabulary file killed with SIGKILL at random moments: COUNT
# runs of `vokabel import` (3000 pairs onto 100) and COUNT runs of the trainer
# saving pairs in its editor. After each kill nothing but the vocabulary file
# (and the program file) may be in the directory, and once the next writer has
# opened the file it holds the old records, or the old records followed by
# whole new ones: for the import all of them, for the editor every pair saved.
#
#   kill_test.sh COUNT VOKABEL EDITOR_SAVE_HARNESS
set -u
count=$1
vokabel=$2
harness=$3
record=76

work=$(mktemp -d /tmp/lexikant_kill_XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

size_of() { stat -c %s "$1"; }
now_us() { echo $(($(date +%s%N) / 1000)); }

# A pause of 0 to `span` microseconds, spread evenly.
random_pause() {
  local us=$(((RANDOM * 32768 + RANDOM) % ($1 + 1)))
  sleep "$(printf '0.%06d' "$us")"
}

# Only the named files may lie in the directory.
only_files() {
  local dir=$1
  shift
  local name
  for name in $(ls -A "$dir"); do
    case " $* " in
      *" $name "*) ;;
      *) fail "left behind in $dir: $name" ;;
    esac
  done
}

pairs() {
  local i
  for ((i = 1; i <= $2; i++)); do printf '%s %d\tWort %d\n' "$1" "$i" "$i"; done
}

pairs alt 100 >"$work/old.txt"
pairs neu 3000 >"$work/new.txt"
: >"$work/empty.txt"
"$vokabel" import "$work/old.txt" "$work/old.dat" >/dev/null || exit 1
cp "$work/old.dat" "$work/full.dat"
start=$(now_us)
"$vokabel" import "$work/new.txt" "$work/full.dat" >/dev/null || exit 1
import_us=$(($(now_us) - start))
old_size=$(size_of "$work/old.dat")
full_size=$(size_of "$work/full.dat")

# --- vokabel import ---------------------------------------------------------
untouched=0 undone=0 complete=0
for ((run = 1; run <= count; run++)); do
  dir="$work/import"
  rm -rf "$dir" && mkdir "$dir"
  cp "$work/old.dat" "$dir/vokabel.dat"
  "$vokabel" import "$work/new.txt" "$dir/vokabel.dat" >/dev/null 2>&1 &
  pid=$!
  random_pause "$import_us"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  only_files "$dir" vokabel.dat
  raw=$(size_of "$dir/vokabel.dat")
  # The next writer opens the file (an empty list changes nothing else).
  "$vokabel" import "$work/empty.txt" "$dir/vokabel.dat" >/dev/null ||
    fail "import run $run: the next import refused the file"
  only_files "$dir" vokabel.dat
  if cmp -s "$dir/vokabel.dat" "$work/old.dat"; then
    if [ "$raw" = "$old_size" ]; then untouched=$((untouched + 1)); else undone=$((undone + 1)); fi
  elif cmp -s "$dir/vokabel.dat" "$work/full.dat"; then
    complete=$((complete + 1))
  else
    fail "import run $run: $(size_of "$dir/vokabel.dat") bytes, neither the old file ($old_size) nor the complete one ($full_size)"
  fi
done
echo "vokabel import killed $count times (one import takes ${import_us} us):" \
  "$untouched untouched, $undone cut back to the old file, $complete complete"

# --- editor saves -----------------------------------------------------------
saves=40
dir="$work/editor_full"
mkdir "$dir"
cp "$work/old.dat" "$dir/VOKABEL.DAT"
start=$(now_us)
"$harness" "$dir" "$saves" || exit 1
editor_us=$(($(now_us) - start))
cp "$dir/VOKABEL.DAT" "$work/edited.dat"
cp "$dir/LEXIKANT.EXE" "$work/LEXIKANT.EXE"
[ "$(size_of "$work/edited.dat")" = $((old_size + saves * record)) ] ||
  { echo "FAIL: an editor run without a kill did not save $saves pairs"; exit 1; }

least=$saves most=0 marked=0
for ((run = 1; run <= count; run++)); do
  dir="$work/editor"
  rm -rf "$dir" && mkdir "$dir"
  cp "$work/old.dat" "$dir/VOKABEL.DAT"
  cp "$work/LEXIKANT.EXE" "$dir/LEXIKANT.EXE"
  "$harness" "$dir" "$saves" >/dev/null 2>&1 &
  pid=$!
  random_pause "$editor_us"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  only_files "$dir" VOKABEL.DAT LEXIKANT.EXE
  raw=$(size_of "$dir/VOKABEL.DAT")
  [ $((raw % record)) = 0 ] || marked=$((marked + 1))
  # The next start of the trainer opens the file.
  "$harness" "$dir" 0 || fail "editor run $run: the next start failed"
  only_files "$dir" VOKABEL.DAT LEXIKANT.EXE
  size=$(size_of "$dir/VOKABEL.DAT")
  added=$(((size - old_size) / record))
  if [ $(((size - old_size) % record)) != 0 ] || [ "$size" -lt "$old_size" ] || [ "$added" -gt "$saves" ] ||
    ! cmp -s -n "$size" "$dir/VOKABEL.DAT" "$work/edited.dat"; then
    fail "editor run $run: $size bytes are not the old file followed by whole saved pairs"
    continue
  fi
  [ "$added" -lt "$least" ] && least=$added
  [ "$added" -gt "$most" ] && most=$added
done
echo "editor saves killed $count times (a run of $saves saves takes ${editor_us} us):" \
  "between $least and $most pairs kept, $marked kills in the middle of a save cut back"

if [ "$failures" != 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "all files whole"
