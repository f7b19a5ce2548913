#!/bin/bash
# The trainer killed with SIGKILL at random moments while it saves quiz
# judgements in the learning record. After each kill the record reads and is
# what the log gives (the save of the last logged judgement may be lost), and
# once the next trainer has started the record's directory holds the record
# and its log and nothing else. A kill between naming the new record and its
# rename leaves lernstand.neu until that start; those kills are counted.
#
#   kill_record.sh COUNT QUIZ_RECORD_HARNESS
set -u
count=$1
harness=$2
judgements=60

work=$(mktemp -d /tmp/lexikant_kill_record_XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
now_us() { echo $(($(date +%s%N) / 1000)); }
random_pause() {
  local us=$(((RANDOM * 32768 + RANDOM) % ($1 + 1)))
  sleep "$(printf '0.%06d' "$us")"
}

mkdir -p "$work/base/prog"
"$harness" run "$work/base" 0 || exit 1   # the program and its words, no record yet
rm -rf "$work/base/state"
start=$(now_us)
cp -r "$work/base" "$work/timed"
"$harness" run "$work/timed" "$judgements" || exit 1
run_us=$(($(now_us) - start))

none=0 some=0 all=0 named=0
for ((run = 1; run <= count; run++)); do
  dir="$work/run"
  rm -rf "$dir" && cp -r "$work/base" "$dir"
  "$harness" run "$dir" "$judgements" >/dev/null 2>&1 &
  pid=$!
  random_pause "$run_us"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  [ -e "$dir/state/lernstand.neu" ] && named=$((named + 1))
  "$harness" check "$dir" || fail "run $run: the record is broken"
  "$harness" run "$dir" 0 >/dev/null 2>&1 || fail "run $run: the next start failed"
  for name in $(ls -A "$dir/state"); do
    case "$name" in
      lernstand | lernstand.protokoll) ;;
      *) fail "run $run: left behind after the next start: $name" ;;
    esac
  done
  "$harness" check "$dir" || fail "run $run: the record is broken"
  lines=0
  [ -f "$dir/state/lernstand.protokoll" ] && lines=$(wc -l <"$dir/state/lernstand.protokoll")
  if [ "$lines" = 0 ]; then none=$((none + 1)); elif [ "$lines" = "$judgements" ]; then all=$((all + 1)); else some=$((some + 1)); fi
done
echo "quiz saves killed $count times (a run of $judgements judgements takes ${run_us} us):" \
  "$none before the first judgement, $some in between, $all after the last;" \
  "$named left the named new record for the next start to remove"
if [ "$failures" != 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "every record whole"
