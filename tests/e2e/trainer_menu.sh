#!/usr/bin/env bash
# Starts the trainer of the built disk in a real terminal (tmux, 80 x 25) as
# a user would: the menu bar and the status line appear, a pull-down opens by
# mouse and by Alt+P, Esc and "Ja" end the program, and the terminal is the
# shell's again: normal screen, no mouse reporting, cursor on, modes as before.
# Usage: trainer_menu.sh BUILD_DIR
set -u
build=$(cd "${1:?build directory}" && pwd)
disk="$build/disk"

socket="lexikant_trainer_$$"   # a tmux server of our own, nothing else sees it
source "$(dirname "$0")/lib/tmux_helpers.sh"
[ -s "$disk/LEXIKANT.EXE" ] || fail "the disk lacks LEXIKANT.EXE"

work=$(mktemp -d)
cleanup() { stop_tmux; rm -rf "$work"; }
trap cleanup EXIT
cp -p "$disk"/* "$work/"

pane() { tmuxc display-message -p -t e2e "$1"; }
# An SGR mouse report of the left button at a 1-based column and row.
click() {
  keys -l $'\e[<0;'"$1;$2M"
  keys -l $'\e[<0;'"$1;$2m"
}

# A plain shell in the pane, so that what is left after the program can be seen.
start_shell "$work" "PATH='$PATH'"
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
