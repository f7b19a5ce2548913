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

fail() {
  echo "FAIL: $*"
  for s in first second; do tmux -L "$socket" capture-pane -p -t "$s" 2>/dev/null; done
  exit 1
}

command -v tmux >/dev/null || { echo "tmux missing"; exit 1; }
[ -s "$disk/LEXIKANT.EXE" ] || fail "the disk lacks LEXIKANT.EXE"

work=$(mktemp -d)
socket="lexikant_two_$$"
cleanup() { tmux -L "$socket" kill-server 2>/dev/null; sleep 0.2; rm -rf "$work"; }
trap cleanup EXIT
mkdir "$work/lx"
cp -p "$disk"/* "$work/lx/"
ln -s "$work/lx" "$work/via"
cp "$work/lx/VOKABEL.DAT" "$work/before.dat"

screen_text() { tmux -L "$socket" capture-pane -p -t "$1"; }
wait_for() {
  local deadline=$((SECONDS + 10))
  while [ $SECONDS -lt $deadline ]; do
    screen_text "$1" | grep -qF -- "$2" && return 0
    sleep 0.2
  done
  fail "\"$2\" did not appear in $1"
}
start() {
  tmux -L "$socket" new-session -d -s "$1" -x 80 -y 25 \
    "env -i HOME='$work' PATH='$PATH' TERM=xterm-256color PS1='e2e\$ ' bash --norc --noprofile"
  wait_for "$1" 'e2e$'
  tmux -L "$socket" send-keys -t "$1" "cd '$2' && DOS_DRIVES='C=$work' ./LEXIKANT.EXE; echo EXIT=\$?" Enter
}

start first "$work/lx"
wait_for first "Bitte Menüpunkt auswählen"
start second "$work/via"
wait_for second "wird von einem anderen Lexikant benutzt. Lexikant wird beendet."
screen_text second | grep -qF "Bitte Menüpunkt auswählen" && fail "the second trainer shows its menu"

# While a trainer holds the file, import refuses and export reads.
printf 'neu\tnew\n' >"$work/list.txt"
"$vokabel" import "$work/list.txt" "$work/via/VOKABEL.DAT" 2>"$work/import.err" && fail "import went ahead"
grep -qF "anderen Lexikant" "$work/import.err" || fail "import said: $(cat "$work/import.err")"
"$vokabel" export "$work/lx/VOKABEL.DAT" >/dev/null || fail "export refused"
cmp -s "$work/lx/VOKABEL.DAT" "$work/before.dat" || fail "the file changed"

tmux -L "$socket" send-keys -t second Enter
wait_for second "EXIT=1"
cmp -s "$work/lx/VOKABEL.DAT" "$work/before.dat" || fail "the second trainer changed the file"

# The first trainer is unaffected: it appends a pair and ends.
tmux -L "$socket" send-keys -t first -l $'\ev'
wait_for first "Editieren"
tmux -L "$socket" send-keys -t first d
wait_for first "Vokabelsatznummer"
tmux -L "$socket" send-keys -t first "#1" Enter "Nummer eins" Enter Enter Escape
sleep 0.5
tmux -L "$socket" send-keys -t first Escape
wait_for first "Soll Lexikant wirklich beendet werden ?"
tmux -L "$socket" send-keys -t first -l $'\ej'
wait_for first "EXIT=0"
size=$(stat -c %s "$work/before.dat")
[ "$(stat -c %s "$work/lx/VOKABEL.DAT")" = $((size + 76)) ] || fail "the first trainer's pair is not in the file"
cmp -s -n "$size" "$work/lx/VOKABEL.DAT" "$work/before.dat" || fail "the old records changed"
"$vokabel" export "$work/lx/VOKABEL.DAT" | tail -1 | grep -qF $'\\#1\tNummer eins' || fail "export lost the leading #"
echo "ok"
exit 0
