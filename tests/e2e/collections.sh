#!/usr/bin/env bash
# Collections of the installed `lexikant` command in a real terminal (tmux,
# 80 x 25): a bad name is refused and creates nothing; `--sammlung schule
# --sprache en` makes the collection from the English starter list and shows
# its first block in learn mode; while it runs, `vokabel import --sammlung
# schule` meets the trainer's lock and leaves the words alone, export reads;
# afterwards the import lands in that collection only; `--sammlungen` counts
# the pairs of each, and `--sprache` never replaces a collection's words.
# Usage: collections.sh BUILD_DIR
set -u
build=$(cd "${1:?build directory}" && pwd)

socket="lexikant_collections_$$"
source "$(dirname "$0")/lib/tmux_helpers.sh"

source "$(dirname "$0")/lib/install_record.sh"
stage_install "$build"
starter="$stage/usr/lib/lexikant/sprachen/en/VOKABEL.DAT"
[ -s "$starter" ] || fail "the English starter list is not installed"

home="$work/home"
mkdir -p "$home"
mine="$home/.local/share/lexikant"
as_user() { env -i HOME="$home" PATH="$stage/usr/bin:/usr/bin:/bin" "$@"; }

as_user lexikant --sammlungen | grep -qF "Noch keine Sammlung" || fail "--sammlungen without any collection"
for bad in "../schule" "a/b" "-x" "Übung" ""; do
  as_user lexikant --sammlung "$bad" </dev/null 2>"$work/err" && fail "the name \"$bad\" was taken"
  [ $? = 2 ] || fail "the name \"$bad\": exit status not 2"
  grep -qF "kein gültiger Name für eine Sammlung" "$work/err" || fail "the name \"$bad\": $(cat "$work/err")"
done
# A mistyped option is the command's to refuse, before it makes anything.
as_user lexikant --sammlung schule --sprechn </dev/null 2>"$work/err" && fail "the unknown option --sprechn was taken"
[ $? = 2 ] || fail "the unknown option --sprechn: exit status not 2"
grep -qF "lexikant: unbekanntes Argument „--sprechn“; Hilfe mit: lexikant --help" "$work/err" ||
  fail "the unknown option --sprechn: $(cat "$work/err")"
[ -e "$home/.local" ] && fail "a refused name or option created $(find "$home/.local")"
as_user vokabel export --sammlung schule >/dev/null 2>"$work/err" && fail "export from a missing collection"
grep -qF "gibt es nicht" "$work/err" || fail "export said: $(cat "$work/err")"

quit() {
  keys Escape
  wait_for "Soll Lexikant wirklich beendet werden ?"
  keys -l $'\ej'
  wait_for "EXIT=0"
}
start_shell "$home" "PATH='$stage/usr/bin:/usr/bin:/bin'"

schule="$mine/sammlungen/schule/VOKABEL.DAT"
keys "lexikant --sammlung schule --sprache en; echo EXIT=\$?" Enter
wait_for "Modus: F/D  Vokabelblock: 1- 25"
cmp -s "$starter" "$schule" || fail "the collection does not start from the English list"
# The language the collection was made with is noted in the learner's
# state, which is private to the learner however it came to be made.
for dir in "$home/.local/state/lexikant/sammlungen" "$home/.local/state/lexikant/sammlungen/schule"; do
  [ "$(stat -c %a "$dir")" = 700 ] || fail "$dir has the mode $(stat -c %a "$dir"), not 700"
done
keys F2
wait_for "Lernen"
wait_for "  hello  "
wait_for "  hallo  "

# The trainer holds the collection's file: import is refused, export reads.
printf 'probewort\tdas Probewort\n' >"$work/list.txt"
as_user vokabel import --sammlung schule "$work/list.txt" >/dev/null 2>"$work/err" && fail "import went ahead"
grep -qF "anderen Lexikant" "$work/err" || fail "import said: $(cat "$work/err")"
cmp -s "$starter" "$schule" || fail "the refused import changed the file"
as_user vokabel export -s schule | head -1 | grep -qx $'hello\thallo' || fail "export did not read the collection"
keys Escape
wait_for "Bitte Menüpunkt auswählen"
quit

as_user vokabel import --sammlung schule "$work/list.txt" >/dev/null || fail "import after the trainer ended"
keys "clear; lexikant -s leer; echo EXIT=\$?" Enter
wait_for "Modus: F/D  Vokabelblock: 1- 0"
quit
[ -f "$mine/sammlungen/leer/VOKABEL.DAT" ] && [ ! -s "$mine/sammlungen/leer/VOKABEL.DAT" ] || fail "the new collection is not empty"
grep -q probewort "$schule" || fail "the import is not in its collection"
[ -e "$mine/VOKABEL.DAT" ] && fail "the default collection was made without being asked for"

listing=$(as_user lexikant --sammlungen)
expected="leer             0 Vokabeln
schule        1070 Vokabeln"
[ "$listing" = "$expected" ] || fail "--sammlungen printed: $listing"

cp "$schule" "$work/schule.before"
as_user lexikant --sammlung schule --sprache en </dev/null 2>"$work/err" && fail "--sprache was taken for a collection with words"
grep -qF "gibt es schon" "$work/err" || fail "--sprache said: $(cat "$work/err")"
cmp -s "$schule" "$work/schule.before" || fail "--sprache changed the words"
echo ok
exit 0
