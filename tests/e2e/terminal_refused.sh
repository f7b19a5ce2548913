#!/usr/bin/env bash
# Both programs in a real terminal (tmux, 80 x 25) whose TERM cannot show a
# screen: dumb (no cursor addressing), a name terminfo does not know, and no
# TERM at all. Each refuses with one German line naming TERM, exit status 2,
# and sends not a byte to the terminal.
# Usage: terminal_refused.sh BUILD_DIR
set -u
build=$(cd "${1:?build directory}" && pwd)
disk="$build/disk"

socket="lexterm$$"
source "$(dirname "$0")/lib/tmux_helpers.sh"
work=$(mktemp -d)
trap 'tmuxc kill-server 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/c"

fail() { echo "FAIL: $*"; exit 1; }

for program in LEXIKANT.EXE INSTALL.EXE; do
  [ -x "$disk/$program" ] || fail "the disk lacks $program"
  for term in dumb no-such-terminal unset; do
    if [ $term = unset ]; then setting="-u TERM"; else setting="TERM=$term"; fi
    rm -f "$work/err" "$work/status" "$work/tty" "$work/go"
    tmuxc kill-session -t run 2>/dev/null
    # The program waits until everything it sends to the terminal is logged.
    tmuxc new-session -d -s run -x 80 -y 25 \
      "while [ ! -e '$work/go' ]; do sleep 0.05; done; cd '$disk' && env -u COMSPEC $setting DOS_DRIVES='C=$work/c,D=$disk' ./$program 2>'$work/err'; echo \$? >'$work/status'; sleep 60"
    tmuxc pipe-pane -t run -o "cat >>'$work/tty'"
    touch "$work/go"
    deadline=$((SECONDS + 10))
    while [ ! -s "$work/status" ] && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
    [ -s "$work/status" ] || fail "$program with $setting did not end"
    [ "$(cat "$work/status")" = 2 ] || fail "$program with $setting ended with status $(cat "$work/status")"
    [ "$(wc -l <"$work/err")" = 1 ] || fail "$program with $setting wrote other than one line: $(cat "$work/err")"
    grep -qF "TERM" "$work/err" || fail "$program does not name TERM: $(cat "$work/err")"
    if [ $term != unset ]; then
      grep -qF "TERM=$term" "$work/err" || fail "$program does not name TERM=$term: $(cat "$work/err")"
    fi
    sleep 0.2  # what the pane got reaches the log
    [ ! -s "$work/tty" ] || fail "$program with $setting sent to the terminal: $(od -c "$work/tty" | head -3)"
    echo "$program, $setting: $(cat "$work/err")"
  done
done
exit 0
