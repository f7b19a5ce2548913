#!/usr/bin/env bash
# Starts the trainer of the built disk in a real terminal (tmux, 80 x 25) as
# a user would: the menu bar and the status line appear, a pull-down opens by
# mouse and by Alt+P, Esc and "Ja" end the program, and the terminal is the
# shell's again: normal screen, no mouse reporting, cursor on, modes as before.
# Usage: trainer_menu.sh BUILD_DIR
set -u
build=$(cd "${1:?build directory}" && pwd)
disk="$build/disk"

fail() { echo "FAIL: $*"; [ -n "${socket:-}" ] && tmux -L "$socket" capture-pane -p -t e2e 2>/dev/null; exit 1; }

command -v tmux >/dev/null || { echo "tmux missing"; exit 1; }
[ -s "$disk/LEXIKANT.EXE" ] || fail "the disk lacks LEXIKANT.EXE"

work=$(mktemp -d)
socket="lexikant_trainer_$$"   # a tmux server of our own, nothing else sees it
cleanup() { tmux -L "$socket" kill-server 2>/dev/null; sleep 0.2; rm -rf "$work"; }
trap cleanup EXIT
cp -p "$disk"/* "$work/"

screen_text() { tmux -L "$socket" capture-pane -p -t e2e; }
pane() { tmux -L "$socket" display-message -p -t e2e "$1"; }
# Waits up to $2 seconds for a text to appear on the screen.
wait_for() {
  local deadline=$((SECONDS + ${2:-10}))
  while [ $SECONDS -lt $deadline ]; do
    screen_text | grep -qF -- "$1" && return 0
    sleep 0.2
  done
  fail "\"$1\" did not appear"
}
wait_gone() {
  local deadline=$((SECONDS + ${2:-10}))
  while [ $SECONDS -lt $deadline ]; do
    screen_text | grep -qF -- "$1" || return 0
    sleep 0.2
  done
  fail "\"$1\" did not go away"
}
keys() { tmux -L "$socket" send-keys -t e2e "$@"; }
# An SGR mouse report of the left button at a 1-based column and row.
click() {
  keys -l $'\e[<0;'"$1;$2M"
  keys -l $'\e[<0;'"$1;$2m"
}

# A plain shell in the pane, so that what is left after the program can be seen.
tmux -L "$socket" new-session -d -s e2e -x 80 -y 25 \
  "env -i HOME='$work' PATH='$PATH' TERM=xterm-256color PS1='e2e\$ ' bash --norc --noprofile"
wait_for 'e2e$'
keys "cd '$work' && stty -g > stty.before && DOS_DRIVES='C=$work' DOS_PRINTER='$work/prn.txt' ./LEXIKANT.EXE; echo EXIT=\$?; stty -g > stty.after" Enter

# The status line knows the shipped file: nearest whole record, blocks of 43.
size=$(stat -c %s "$work/VOKABEL.DAT")
records=$(( (size + 38) / 76 ))
blocks=$(( (records + 42) / 43 ))
wait_for "Lexikant 2.2    Programm    Vokabeln    Hilfe"
wait_for "Bitte Menüpunkt auswählen                    Modus: F/D  Vokabelblock: 1- $blocks"
screen_text | grep -qF "Warnung" && fail "the stamped program warns at start-up"
[ "$(pane '#{alternate_on}')" = 1 ] || fail "the program does not use the alternate screen"

# The mouse opens "Vokabeln".
click 29 1
wait_for "Einstellungen"
wait_for "Abfragen        F3"
keys Escape
wait_gone "Einstellungen"

# Alt+P opens "Programm" (Alt arrives as Esc before the letter).
keys -l $'\ep'
wait_for "Betriebssystem"
keys Escape
wait_gone "Betriebssystem"

# Esc on the bar asks; Ja ends.
keys Escape
wait_for "Soll Lexikant wirklich beendet werden ?"
wait_for "Bitte Frage beantworten"
keys -l $'\ej'
wait_for "EXIT=0"
sleep 0.5

# The terminal is the shell's again: its prompt follows the exit status.
screen_text | grep -A1 -F 'EXIT=0' | tail -1 | grep -q '^e2e\$ *$' || fail "no shell prompt after the program"
[ "$(pane '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
[ "$(pane '#{mouse_any_flag}')" = 0 ] || fail "mouse reporting still on"
[ "$(pane '#{mouse_button_flag}')" = 0 ] || fail "mouse button reporting still on"
[ "$(pane '#{mouse_sgr_flag}')" = 0 ] || fail "SGR mouse encoding still on"
[ "$(pane '#{cursor_flag}')" = 1 ] || fail "cursor hidden"
cmp -s "$work/stty.before" "$work/stty.after" || fail "terminal modes differ: $(cat "$work/stty.before") / $(cat "$work/stty.after")"
# No mouse report or terminal answer may have leaked to the shell's prompt.
screen_text | grep -qE '\[<|<0;|[0-9]+;[0-9]+[Mm]' && fail "mouse report garbage in the shell"
screen_text | grep -q '▒' && fail "the program's screen is left on the shell's"
[ -e "$work/prn.txt" ] && fail "ending without printing sent something to the printer"
echo "ok"
exit 0
