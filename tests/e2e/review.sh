#!/usr/bin/env bash
# Review with the learning record of the installed `lexikant` in a real
# terminal (tmux, 80 x 25): `lexikant -w --neu 3` asks the first three pairs
# of the file, each judgement lands in the record under XDG_STATE_HOME, a
# second F3 the same day says "Heute ist nichts mehr fällig." with the next
# day; `--lernstand` reports the three; `--ohne-lernstand` records nothing.
# Usage: review.sh BUILD_DIR
set -u
build=$(cd "${1:?build directory}" && pwd)

socket="lexikant_review_$$"
source "$(dirname "$0")/lib/tmux_helpers.sh"

source "$(dirname "$0")/lib/install_record.sh"
stage_install "$build"
home="$work/home"
state="$work/state"
mkdir -p "$home"
as_user() { env -i HOME="$home" XDG_STATE_HOME="$state" PATH="$stage/usr/bin:/usr/bin:/bin" "$@"; }
quit() {
  keys Escape
  wait_for "Soll Lexikant wirklich beendet werden ?"
  keys -l $'\ej'
  wait_for "EXIT=0"
}
judge() {  # Lösung, then "Hab ich gewusst" (Enter) or "Nicht gewusst" (Alt+N)
  keys Enter
  wait_for "Weiter mit 'Hab ich gewusst'"
  if [ "$1" = ja ]; then keys Enter; else keys -l $'\en'; fi
}

start_shell "$home" "XDG_STATE_HOME='$state' PATH='$stage/usr/bin:/usr/bin:/bin'"
keys "lexikant -w --neu 3; echo EXIT=\$?" Enter
wait_for "Modus: F/D  Vokabelblock: 1- 25"
keys F3
wait_for "Noch  3 Vokabeln"
wait_for "  hello  "
judge ja
judge nein
judge ja
wait_for "Fertig! Sie haben 67% der Vokabeln gewusst."
keys Enter
wait_gone "Fertig!"
keys F3
wait_for "Heute ist nichts mehr fällig."
wait_for "Die nächste Vokabel ist am $(date -d tomorrow +%d.%m.%Y) fällig."
keys Enter
wait_gone "Heute ist nichts mehr"
quit

[ "$(wc -l <"$state/lexikant/lernstand.protokoll")" = 3 ] || fail "the log holds: $(cat "$state/lexikant/lernstand.protokoll")"
[ "$(ls -A "$state/lexikant" | tr '\n' ' ')" = "lernstand lernstand.protokoll " ] ||
  fail "the record's directory holds: $(ls -A "$state/lexikant")"
as_user lexikant --lernstand >"$work/standing" || fail "--lernstand ended with $?"
grep -qx "1          40        3             0                  3          7 %" "$work/standing" ||
  fail "--lernstand printed: $(cat "$work/standing")"
awk 'length > 80 { exit 1 }' "$work/standing" || fail "--lernstand is wider than 80 columns"
as_user lexikant --lernstand --protokoll | head -1 | grep -qx "card_id,review_time,review_rating" ||
  fail "--protokoll is not the optimizer's CSV"

keys "clear; lexikant --ohne-lernstand; echo EXIT=\$?" Enter
wait_for "Modus: F/D  Vokabelblock: 1- 25"
keys F3
wait_for "Noch  1069 Vokabeln"
judge ja
keys -l $'\es'
wait_gone "Noch  1068 Vokabeln"
quit
[ "$(wc -l <"$state/lexikant/lernstand.protokoll")" = 3 ] || fail "--ohne-lernstand recorded a judgement"
echo ok
exit 0
