#!/usr/bin/env bash
# Directories whose names differ only in case, in a real terminal (tmux,
# 80 x 25): a trainer started in ~/Kurs saves its pair into ~/Kurs while
# ~/kurs beside it stays as it was; the collections Latein and latein are two
# vocabularies, so both trainers run at once and each keeps its own words.
# Usage: case_siblings.sh BUILD_DIR
set -u
build=$(cd "${1:?build directory}" && pwd)
disk="$build/disk"

socket="lexikant_case_$$"
source "$(dirname "$0")/lib/tmux_helpers.sh"
fail() {
  echo "FAIL: $*"
  for s in first Latein latein; do tmuxc capture-pane -p -t "$s" 2>/dev/null; done
  exit 1
}
[ -s "$disk/LEXIKANT.EXE" ] || fail "the disk lacks LEXIKANT.EXE"

work=$(mktemp -d)
cleanup() { stop_tmux; rm -rf "$work"; }
trap cleanup EXIT
for d in Kurs kurs; do
  mkdir "$work/$d"
  cp -p "$disk"/* "$work/$d/"
done
cp "$disk/VOKABEL.DAT" "$work/before.dat"
size=$(stat -c %s "$work/before.dat")

on() { local session=$1; shift; "$@"; }
add_pair_and_quit() {
  on "$1" keys -l $'\ev'
  on "$1" wait_for "Editieren"
  on "$1" keys d
  on "$1" wait_for "Vokabelsatznummer"
  on "$1" keys "$2" Enter "$3" Enter Enter Escape
  sleep 0.5
  on "$1" keys Escape
  on "$1" wait_for "Soll Lexikant wirklich beendet werden ?"
  on "$1" keys -l $'\ej'
  on "$1" wait_for "EXIT=0"
}
has_pair() { # FILE FOREIGN: the file is the shipped one with that pair added
  [ "$(stat -c %s "$1")" = $((size + 76)) ] && cmp -s -n "$size" "$1" "$work/before.dat" &&
    tail -c 76 "$1" | grep -qF "$2"
}

# A trainer started in ~/Kurs works on ~/Kurs/VOKABEL.DAT.
on first start_shell "$work" "PATH='$PATH'"
on first keys "cd '$work/Kurs' && DOS_DRIVES='C=$work' ./LEXIKANT.EXE; echo EXIT=\$?" Enter
on first wait_for "Bitte Menüpunkt auswählen"
add_pair_and_quit first gross big
has_pair "$work/Kurs/VOKABEL.DAT" gross || fail "the pair is not in Kurs/VOKABEL.DAT"
cmp -s "$work/kurs/VOKABEL.DAT" "$work/before.dat" || fail "the pair went into kurs/VOKABEL.DAT"
stop_tmux

# The collections Latein and latein through the `lexikant` command, from a
# prefix of its own (bin/lexikant finds lib/lexikant beside it).
prefix="$work/usr"
mkdir -p "$prefix/bin" "$prefix/lib/lexikant"
cp "$build/tools/launcher/lexikant" "$prefix/bin/"
cp -p "$disk"/* "$prefix/lib/lexikant/"
home="$work/home"
mkdir "$home"
collections="$home/.local/share/lexikant/sammlungen"
for name in Latein latein; do
  on "$name" start_shell "$home" "PATH='$prefix/bin:/usr/bin:/bin'"
  on "$name" keys "lexikant --sammlung $name; echo EXIT=\$?" Enter
  on "$name" wait_for "Bitte Menüpunkt auswählen"
done
on latein screen_text | grep -qF "benutzt" && fail "latein was refused while Latein runs"
add_pair_and_quit Latein gross big
add_pair_and_quit latein klein small
for pair in "Latein gross" "latein klein"; do
  set -- $pair
  file="$collections/$1/VOKABEL.DAT"
  [ "$(stat -c %s "$file")" = 76 ] && grep -qF "$2" "$file" || fail "$1 does not hold just its own pair"
done
echo "ok"
exit 0
