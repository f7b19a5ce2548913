#!/usr/bin/env bash
# The typed quiz of the installed `lexikant --schreiben` in a real terminal
# (tmux, 80 x 25), on a French collection of one pair asked German first:
# the answer typed with an é as the terminal sends it (UTF-8) is right and
# counted as known; without the accent it is almost right, its e marked in
# the colour of its own; without --schreiben the quiz has its "Lösung" again.
# Usage: typed_quiz.sh BUILD_DIR
set -u
build=$(cd "${1:?build directory}" && pwd)

socket="lexikant_typed_quiz_$$"
source "$(dirname "$0")/lib/tmux_helpers.sh"

source "$(dirname "$0")/lib/install_record.sh"
stage_install "$build"
home="$work/home"
mkdir -p "$home"
as_user() { env -i HOME="$home" PATH="$stage/usr/bin:/usr/bin:/bin" "$@"; }

quit() {
  keys Escape
  wait_for "Soll Lexikant wirklich beendet werden ?"
  keys -l $'\ej'
  wait_for "EXIT=0"
}
start_shell "$home" "PATH='$stage/usr/bin:/usr/bin:/bin' LANG=C.UTF-8"
keys "lexikant -s franz --schreiben; echo EXIT=\$?" Enter
wait_for "Modus: F/D  Vokabelblock: 1- 0"
quit
printf 'la clé\tder Schlüssel\n' >"$work/list.txt"
as_user vokabel import -s franz "$work/list.txt" >/dev/null || fail "the import failed"

# German first, then the quiz.
german_first() {
  keys M-v
  wait_for "Einstellungen"
  keys e
  wait_for "Dt./Fremd"
  keys M-d
  keys Escape
  wait_for "Modus: D/F"
}
keys "clear; lexikant -s franz --schreiben; echo EXIT=\$?" Enter
wait_for "Modus: F/D  Vokabelblock: 1- 1"
german_first
keys F3
wait_for "Lösung eintippen und mit der Eingabetaste prüfen"
wait_for "der Schlüssel"
keys -l "la cl"
keys -l "é"
wait_for "  la clé  "
keys Enter
wait_for "Richtig."
keys Enter
wait_for "Fertig! Sie haben 100% der Vokabeln gewusst."
keys Enter
wait_gone "Fertig!"

keys F3
wait_for "Lösung eintippen"
keys -l "la cle"
keys Enter
wait_for "Fast richtig: Akzent fehlt"
# Row 10 of the screen is the answer's row: the e alone white on red.
row=$(tmuxc capture-pane -p -e -t "$session" | sed -n 10p)
case $row in *$'\e[97m\e[41me\e['*) ;; *) fail "the e is not marked: $(printf '%q' "$row")" ;; esac
case $row in *$'\e[41m'*$'\e[41m'*) fail "more than the e is marked: $(printf '%q' "$row")" ;; esac
keys Escape
wait_for "Bitte Menüpunkt auswählen"
quit

keys "clear; lexikant -s franz; echo EXIT=\$?" Enter
wait_for "Modus: F/D  Vokabelblock: 1- 1"
keys F3
wait_for "Lösung aufdecken"
screen_text | grep -qF "Lösung   " || fail "no Lösung button without --schreiben"
keys Escape
wait_for "Bitte Menüpunkt auswählen"
quit
echo ok
exit 0
