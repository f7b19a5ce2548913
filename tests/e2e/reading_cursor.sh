#!/usr/bin/env bash
# A screen reader follows the terminal's cursor, shown or hidden. In a real
# terminal (tmux, 80 x 25) the trainer leaves it on the highlighted menu
# title and item, on the first side in learn mode, on the question of the
# quiz and on its solution once shown, never on the status line; the cursor
# stays hidden as before.
# Usage: reading_cursor.sh BUILD_DIR
set -u
build=$(cd "${1:?build directory}" && pwd)
disk="$build/disk"

socket="lexikant_reading_$$"   # a tmux server of our own, nothing else sees it
source "$(dirname "$0")/lib/tmux_helpers.sh"
[ -s "$disk/LEXIKANT.EXE" ] || fail "the disk lacks LEXIKANT.EXE"

work=$(mktemp -d)
cleanup() { stop_tmux; rm -rf "$work"; }
trap cleanup EXIT
cp -p "$disk"/* "$work/"

# Columns are characters: the screen is UTF-8 (▒ is three bytes).
export LC_ALL=C.UTF-8
pane() { tmuxc display-message -p -t "$session" "$1"; }
# Row y (0-based) of the screen from column x on, trailing blanks dropped.
row_from() {
  local line
  line=$(screen_text | sed -n "$(($2 + 1))p")
  line=${line:$1}
  echo "${line%"${line##*[! ]}"}"
}
# The text of the screen from the cursor to the end of its row.
at_cursor() {
  local x y
  IFS=, read -r x y <<<"$(pane '#{cursor_x},#{cursor_y}')"
  row_from "$x" "$y"
}
# Waits for the cursor at 0-based column,row "$1" with text "$2" from there
# (the frame may still be on its way), then checks it is still hidden.
expect_cursor() {
  local deadline=$((SECONDS + 10))
  while [ $SECONDS -lt $deadline ]; do
    [ "$(pane '#{cursor_x},#{cursor_y}')" = "$1" ] && at_cursor | grep -q "^$2" && break
    sleep 0.2
  done
  [ "$(pane '#{cursor_x},#{cursor_y}')" = "$1" ] ||
    fail "$3: cursor at $(pane '#{cursor_x},#{cursor_y}'), not $1"
  at_cursor | grep -q "^$2" || fail "$3: the cursor reads \"$(at_cursor)\", not \"$2\""
  [ "$(pane '#{cursor_flag}')" = 0 ] || fail "$3: the cursor is shown"
  echo "$3: $1 $(at_cursor)"
}

tmuxc new-session -d -s "$session" -x 80 -y 25 \
  "cd '$work' && env -i HOME='$work' PATH='$PATH' TERM=xterm-256color DOS_DRIVES='C=$work' DOS_PRINTER='$work/prn.txt' ./LEXIKANT.EXE; echo EXIT=\$?; sleep 30"
wait_for "Bitte Menüpunkt auswählen"
expect_cursor 16,0 "Programm" "menu bar"
keys Right
expect_cursor 28,0 "Vokabeln" "menu bar, next title"
keys Down
wait_for "Einstellungen"
expect_cursor 29,2 "Einstellungen" "pull-down"
keys Down Down
expect_cursor 29,5 "Abfragen" "pull-down, item"
keys Escape
wait_gone "Einstellungen"

keys F2
wait_for "Sie befinden sich am Anfang des Blocks"
first=$(row_from 9 6)
[ -n "$first" ] || fail "learn mode shows no first side"
expect_cursor 9,6 "$first" "learn mode"
keys Escape
wait_gone "Sie befinden sich am Anfang des Blocks"

keys F3
wait_for "Lösung aufdecken"
question=$(row_from 9 5)
[ -n "$question" ] || fail "the quiz shows no question"
expect_cursor 9,5 "$question" "quiz, question"
keys Enter
wait_for "Weiter mit 'Hab ich gewusst' oder 'Nicht gewusst'"
solution=$(row_from 9 7)
[ -n "$solution" ] || fail "the quiz shows no solution"
expect_cursor 9,7 "$solution" "quiz, solution"
keys Escape
wait_gone "Abfragen"

keys Escape
wait_for "Soll Lexikant wirklich beendet werden ?"
keys -l $'\ej'
wait_for "EXIT=0"
echo "ok"
exit 0
