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

fail() { echo "FAIL: $*"; [ -n "${socket:-}" ] && tmux -L "$socket" capture-pane -p -t e2e 2>/dev/null; exit 1; }
command -v tmux >/dev/null || { echo "tmux missing"; exit 1; }

work=$(mktemp -d)
socket="lexikant_collections_$$"
# The install writes CMake's manifest and the record the uninstall works
# from; both belong to the user's own last install and are put back.
kept=("$build/install_manifest.txt" "$build/lexikant_installed_files.txt")
for f in "${kept[@]}"; do [ -e "$f" ] && cp -p "$f" "$work/${f##*/}.saved"; done
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null
  sleep 0.2
  for f in "${kept[@]}"; do
    if [ -e "$work/${f##*/}.saved" ]; then cp -p "$work/${f##*/}.saved" "$f"; else rm -f "$f"; fi
  done
  chmod -R u+w "$work"
  rm -rf "$work"
}
trap cleanup EXIT

stage="$work/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "the install failed"; }
starter="$stage/usr/share/lexikant/sprachen/en/VOKABEL.DAT"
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
[ -e "$home/.local" ] && fail "a refused name created $(find "$home/.local")"
as_user vokabel export --sammlung schule >/dev/null 2>"$work/err" && fail "export from a missing collection"
grep -qF "gibt es nicht" "$work/err" || fail "export said: $(cat "$work/err")"

screen_text() { tmux -L "$socket" capture-pane -p -t e2e; }
wait_for() {
  local deadline=$((SECONDS + 10))
  while [ $SECONDS -lt $deadline ]; do
    screen_text | grep -qF -- "$1" && return 0
    sleep 0.2
  done
  fail "\"$1\" did not appear"
}
keys() { tmux -L "$socket" send-keys -t e2e "$@"; }
quit() {
  keys Escape
  wait_for "Soll Lexikant wirklich beendet werden ?"
  keys -l $'\ej'
  wait_for "EXIT=0"
}
tmux -L "$socket" new-session -d -s e2e -x 80 -y 25 \
  "env -i HOME='$home' PATH='$stage/usr/bin:/usr/bin:/bin' TERM=xterm-256color PS1='e2e\$ ' bash --norc --noprofile"
wait_for 'e2e$'

schule="$mine/sammlungen/schule/VOKABEL.DAT"
keys "lexikant --sammlung schule --sprache en; echo EXIT=\$?" Enter
wait_for "Modus: F/D  Vokabelblock: 1- 25"
cmp -s "$starter" "$schule" || fail "the collection does not start from the English list"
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
