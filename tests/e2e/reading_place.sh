#!/usr/bin/env bash
# Where a screen reader reads, in a real terminal (tmux, 80 x 25): the
# terminal's cursor stands on the highlighted menu title and pull-down item,
# on the quiz's question and, after "Lösung", on the solution.
# Usage: reading_place.sh BUILD_DIR
set -u
build=$(cd "${1:?build directory}" && pwd)
disk="$build/disk"

socket="lexikant_reading_$$"
source "$(dirname "$0")/lib/tmux_helpers.sh"
[ -s "$disk/LEXIKANT.EXE" ] || fail "the disk lacks LEXIKANT.EXE"

work=$(mktemp -d)
cleanup() { stop_tmux; rm -rf "$work"; }
trap cleanup EXIT
cp -p "$disk"/* "$work/"

# The text from the cursor on, as the terminal has it (counted in
# characters, as the terminal's cells are).
export LC_ALL=C.UTF-8
at_cursor() {
  local x y line
  x=$(tmuxc display -p -t e2e '#{cursor_x}')
  y=$(tmuxc display -p -t e2e '#{cursor_y}')
  line=$(screen_text | sed -n "$((y + 1))p")
  printf '%s\n' "${line:$x}"
}
# Waits up to 5 seconds for the cursor to stand on a text.
cursor_on() {
  local deadline=$((SECONDS + 5))
  while [ $SECONDS -lt $deadline ]; do
    at_cursor | grep -q "^$1" && return 0
    sleep 0.2
  done
  fail "the cursor is not on \"$1\" but at $(tmuxc display -p -t e2e '#{cursor_x},#{cursor_y}'): $(at_cursor)"
}

start_shell "$work" "PATH='$PATH'"
keys "cd '$work' && DOS_DRIVES='C=$work' ./LEXIKANT.EXE" Enter
wait_for "Lexikant 2.2    Programm    Vokabeln    Hilfe"
cursor_on "Programm"
[ "$(tmuxc display -p -t e2e '#{cursor_y}')" = 0 ] || fail "the cursor is not in the menu bar"
keys -l $'\ev'
wait_for "Einstellungen"
cursor_on "Einstellungen"
keys Down
cursor_on "Lernen"
keys Escape
wait_gone "Einstellungen"

# The quiz (its window at row 3, column 8): the question in row 6 from
# column 10, the solution two rows below.
keys F3
wait_for "Noch"
screen_text | grep -qF "Blocknummer" || fail "the quiz did not open"
cursor_at() {
  local deadline=$((SECONDS + 5))
  while [ $SECONDS -lt $deadline ]; do
    [ "$(tmuxc display -p -t e2e '#{cursor_x},#{cursor_y}')" = "$1" ] && return 0
    sleep 0.2
  done
  fail "the cursor is at $(tmuxc display -p -t e2e '#{cursor_x},#{cursor_y}'), not at $1 ($2)"
}
cursor_at 9,5 "the question"
question=$(at_cursor | sed 's/ *[░▒].*$//; s/ *$//')
[ -n "$question" ] || fail "the cursor stands on nothing in the quiz"
keys Enter
wait_for "Hab ich gewusst"
cursor_at 9,7 "the solution"
solution=$(at_cursor | sed 's/ *[░▒].*$//; s/ *$//')
[ -n "$solution" ] || fail "the cursor stands on no solution"
echo "read: $question, then $solution"
exit 0
