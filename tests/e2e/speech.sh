#!/usr/bin/env bash
# `lexikant --sprechen` in a real terminal (tmux, 80 x 25) with a stand-in
# espeak-ng on PATH that writes down its arguments and then takes two
# seconds to "speak": on a French collection the quiz's question in French
# when it appears, the solution in German without its notes when it is
# revealed, F5 the pair again; learn mode both sides in turn. A key stops a
# voice still speaking; no voice is left once the trainer has ended. A
# class's list (--liste) is spoken in the language given with --sprache, and
# a lexikant started from another's DOS shell in its own language. Without
# espeak-ng the trainer says so in one line and runs without speech.
# Usage: speech.sh BUILD_DIR
set -u
build=$(cd "${1:?build directory}" && pwd)

socket="lexikant_speech_$$"
source "$(dirname "$0")/lib/tmux_helpers.sh"

source "$(dirname "$0")/lib/install_record.sh"
stage_install "$build"
home="$work/home"
mkdir -p "$home" "$work/voice"
log="$work/spoken.log"
: >"$log"
cp "$(command -v sleep)" "$work/voice/speaking"
cat >"$work/voice/espeak-ng" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$log"
exec "$work/voice/speaking" 2
EOF
chmod +x "$work/voice/espeak-ng"

# The log's line n (1-based) once it is there.
spoken() {
  local deadline=$((SECONDS + 10))
  while [ $SECONDS -lt $deadline ]; do
    [ "$(wc -l <"$log")" -ge "$1" ] && { sed -n "$1p" "$log"; return 0; }
    sleep 0.1
  done
  fail "nothing spoken as line $1; the log: $(cat "$log")"
}
voices_left() { pgrep -f "$work/voice/speaking" | wc -l; }
quit() {
  keys Escape
  wait_for "Soll Lexikant wirklich beendet werden ?"
  keys -l $'\ej'
  wait_for "EXIT=0"
}

start_shell "$home" "PATH='$work/voice:$stage/usr/bin:/usr/bin:/bin' LANG=C.UTF-8"
keys "lexikant -s franz --sprache fr --sprechen; echo EXIT=\$?" Enter
wait_for "Modus: F/D  Vokabelblock: 1- 25"
keys F3
wait_for "Lösung aufdecken"
question=$(spoken 1)
case $question in "-v fr -- "?*) ;; *) fail "the question was spoken as: $question" ;; esac
screen_text | sed -n 6p | grep -qF -- "  ${question#-v fr -- }" || fail "\"$question\" is not the question on screen"
keys Enter # Lösung, while the question is still being spoken
solution=$(spoken 2)
case $solution in "-v de -- "?*) ;; *) fail "the solution was spoken as: $solution" ;; esac
case $solution in *"("*) fail "a note was spoken: $solution" ;; esac
screen_text | sed -n 8p | grep -qF -- "  ${solution#-v de -- }" || fail "\"$solution\" is not the solution on screen"
keys F5
[ "$(spoken 3)" = "$question" ] || fail "F5 began with: $(spoken 3)"
[ "$(spoken 4)" = "$solution" ] || fail "F5 went on with: $(spoken 4)"
keys Escape
wait_for "Bitte Menüpunkt auswählen"

keys F2
wait_for "Lernen"
# The first pair of the French list, both sides as they stand on screen.
first=$(spoken 5)
case $first in "-v fr -- "?*) ;; *) fail "learn mode began with: $first" ;; esac
screen_text | sed -n 7p | grep -qF -- "  ${first#-v fr -- }  " || fail "\"$first\" is not the foreign word on screen"
second=$(spoken 6)
case $second in "-v de -- "?*) ;; *) fail "learn mode went on with: $second" ;; esac
screen_text | sed -n 9p | grep -qF -- "  ${second#-v de -- }  " || fail "\"$second\" is not the translation on screen"
[ "$(voices_left)" -ge 1 ] || fail "the stand-in voice is not speaking"
keys Escape
quit
[ "$(voices_left)" = 0 ] || fail "a voice outlived the trainer: $(pgrep -af "$work/voice/")"
[ "$(wc -l <"$log")" = 6 ] || fail "more was spoken: $(cat "$log")"

# A class's French list used in place (--liste): --sprache names its
# language for the voice, on this start and on the later ones without it.
list="$work/franz7.dat"
cp "$stage/usr/lib/lexikant/sprachen/fr/VOKABEL.DAT" "$list"
chmod 444 "$list"
for start in "--liste '$list' --sprache fr" ""; do
  : >"$log"
  keys "clear; lexikant -s klasse $start --sprechen; echo EXIT=\$?" Enter
  wait_for "Modus: F/D  Vokabelblock: 1- 25"
  keys F3
  wait_for "Noch  1069 Vokabeln"
  case $(spoken 1) in "-v fr -- "?*) ;; *) fail "the shared list's question was spoken as: $(spoken 1)" ;; esac
  keys Escape
  wait_for "Bitte Menüpunkt auswählen"
  quit
done
cmp -s "$list" "$stage/usr/lib/lexikant/sprachen/fr/VOKABEL.DAT" || fail "the shared list was written"

# A lexikant started from the DOS shell of another speaks its own
# collection's language, not the one of the trainer it was started from.
: >"$log"
keys "clear; lexikant --sprechen; echo EXIT=\$?" Enter
wait_for "Modus: F/D  Vokabelblock: 1- 25"
keys -l $'\ep'
keys -l b
wait_for "Tippen Sie 'EXIT' ein"
keys "clear; lexikant -s franz --sprechen; echo INNER=\$?" Enter
wait_for "Modus: F/D  Vokabelblock: 1- 25"
keys F3
wait_for "Noch  1069 Vokabeln"
case $(spoken 1) in "-v fr -- "?*) ;; *) fail "from the DOS shell the question was spoken as: $(spoken 1)" ;; esac
keys Escape
wait_for "Bitte Menüpunkt auswählen"
keys Escape
wait_for "Soll Lexikant wirklich beendet werden ?"
keys -l $'\ej'
wait_for "INNER=0"
keys "exit" Enter
wait_gone "INNER=0"
quit

# Without espeak-ng: one line, and the trainer as usual.
keys "clear; PATH='$stage/usr/bin' lexikant -s franz --sprechen; echo EXIT=\$?" Enter
wait_for "Modus: F/D  Vokabelblock: 1- 25"
quit
screen_text | grep -qxF "espeak-ng ist nicht installiert; Lexikant läuft ohne Sprache." || fail "no line about the missing espeak-ng"
echo ok
exit 0
