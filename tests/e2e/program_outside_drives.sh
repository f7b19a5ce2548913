#!/usr/bin/env bash
# Both programs started from the built disk in a real terminal (tmux, 80 x 25)
# with a drive map that leaves the disk out: each refuses the start with one
# German line naming its directory and DOS_DRIVES, exit status 2, and nothing
# is made on the mapped drive.
# Usage: program_outside_drives.sh BUILD_DIR
set -u
build=$(cd "${1:?build directory}" && pwd)
disk="$build/disk"

socket="lexoutside$$"
source "$(dirname "$0")/lib/tmux_helpers.sh"
work=$(mktemp -d)
trap 'tmuxc kill-server 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/c"

fail() { echo "FAIL: $*"; tmuxc capture-pane -p -t run 2>/dev/null; exit 1; }

for program in LEXIKANT.EXE INSTALL.EXE; do
  [ -x "$disk/$program" ] || fail "the disk lacks $program"
  rm -f "$work/err" "$work/status"
  tmuxc kill-session -t run 2>/dev/null
  tmuxc new-session -d -s run -x 80 -y 25 \
    "cd '$disk' && env -u COMSPEC DOS_DRIVES='C=$work/c' TERM=xterm-256color ./$program 2>'$work/err'; echo \$? >'$work/status'; sleep 60"
  deadline=$((SECONDS + 10))
  while [ ! -s "$work/status" ] && [ $SECONDS -lt $deadline ]; do sleep 0.2; done
  [ -z "$(ls -A "$work/c")" ] || fail "$program made $(ls -A "$work/c") on drive C:"
  [ -s "$work/status" ] || fail "$program did not end"
  [ "$(cat "$work/status")" = 2 ] || fail "$program ended with status $(cat "$work/status")"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "$program wrote other than one line: $(cat "$work/err")"
  grep -qF "DOS_DRIVES" "$work/err" || fail "$program does not name DOS_DRIVES: $(cat "$work/err")"
  grep -qF "„$disk“" "$work/err" || fail "$program does not name its directory: $(cat "$work/err")"
  echo "$program: $(cat "$work/err")"
done
exit 0
