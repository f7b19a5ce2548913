#!/usr/bin/env bash
# Two trainers of the built disk on one vocabulary file, in a real terminal
# (tmux, 80 x 25): the first one keeps the file; the second, started through
# a symlinked directory, says the file is in use and ends with a non-zero
# status before its menu can be used; `vokabel import` is refused meanwhile
# and export still reads; the first trainer's save lands in the file.
# Usage: two_trainers.sh BUILD_DIR
set -u
build=$(cd "${1:?build directory}" && pwd)
disk="$build/disk"
vokabel="$build/tools/vokabel/vokabel"

socket="lexikant_two_$$"
source "$(dirname "$0")/lib/tmux_helpers.sh"
fail() {
  echo "FAIL: $*"
  for s in first second; do tmuxc capture-pane -p -t "$s" 2>/dev/null; done
  exit 1
}
[ -s "$disk/LEXIKANT.EXE" ] || fail "the disk lacks LEXIKANT.EXE"

work=$(mktemp -d)
cleanup() { stop_tmux; rm -rf "$work"; }
trap cleanup EXIT
mkdir "$work/lx"
cp -p "$disk"/* "$work/lx/"
ln -s "$work/lx" "$work/via"
cp "$work/lx/VOKABEL.DAT" "$work/before.dat"

# The helpers work on $session: `on first wait_for …` names the trainer.
on() { local session=$1; shift; "$@"; }
start() {
  on "$1" start_shell "$work" "PATH='$PATH'"
  on "$1" keys "cd '$2' && DOS_DRIVES='C=$work' ./LEXIKANT.EXE; echo EXIT=\$?" Enter
}

start first "$work/lx"
on first wait_for "Bitte Menüpunkt auswählen"
start second "$work/via"
on second wait_for "wird von einem anderen Lexikant benutzt. Lexikant wird beendet."
on second screen_text | grep -qF "Bitte Menüpunkt auswählen" && fail "the second trainer shows its menu"

# While a trainer holds the file, import refuses and export reads.
printf 'neu\tnew\n' >"$work/list.txt"
"$vokabel" import "$work/list.txt" "$work/via/VOKABEL.DAT" 2>"$work/import.err" && fail "import went ahead"
grep -qF "anderen Lexikant" "$work/import.err" || fail "import said: $(cat "$work/import.err")"
"$vokabel" export "$work/lx/VOKABEL.DAT" >/dev/null || fail "export refused"
cmp -s "$work/lx/VOKABEL.DAT" "$work/before.dat" || fail "the file changed"

on second keys Enter
on second wait_for "EXIT=1"
cmp -s "$work/lx/VOKABEL.DAT" "$work/before.dat" || fail "the second trainer changed the file"

# The first trainer is unaffected: it appends a pair and ends.
on first keys -l $'\ev'
on first wait_for "Editieren"
on first keys d
on first wait_for "Vokabelsatznummer"
on first keys "#1" Enter "Nummer eins" Enter Enter Escape
sleep 0.5
on first keys Escape
on first wait_for "Soll Lexikant wirklich beendet werden ?"
on first keys -l $'\ej'
on first wait_for "EXIT=0"
size=$(stat -c %s "$work/before.dat")
[ "$(stat -c %s "$work/lx/VOKABEL.DAT")" = $((size + 76)) ] || fail "the first trainer's pair is not in the file"
cmp -s -n "$size" "$work/lx/VOKABEL.DAT" "$work/before.dat" || fail "the old records changed"
"$vokabel" export "$work/lx/VOKABEL.DAT" | tail -1 | grep -qF $'\\#1\tNummer eins' || fail "export lost the leading #"
echo "ok"
exit 0
