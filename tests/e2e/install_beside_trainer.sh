#!/usr/bin/env bash
# The installer and a running trainer, in a real terminal (tmux, 80 x 25):
# while a trainer that has just saved a pair runs in C:\LEXIKANT, installing
# into that directory and uninstalling it are both refused before anything is
# copied or deleted, with a message that names the running trainer; the
# vocabulary file stays byte for byte and the trainer's next save follows
# its first one without a gap.
# Usage: install_beside_trainer.sh BUILD_DIR
set -u
build=$(cd "${1:?build directory}" && pwd)
disk="$build/disk"

socket="lexikant_beside_$$"
source "$(dirname "$0")/lib/tmux_helpers.sh"
fail() {
  echo "FAIL: $*"
  for s in trainer installer; do tmuxc capture-pane -p -t "$s" 2>/dev/null; done
  exit 1
}
[ -s "$disk/INSTALL.EXE" ] || fail "the disk lacks INSTALL.EXE"

work=$(mktemp -d)
cleanup() { stop_tmux; rm -rf "$work"; }
trap cleanup EXIT
target="$work/c/LEXIKANT"
mkdir -p "$target"
cp -p "$disk"/* "$target/"
size=$(stat -c %s "$target/VOKABEL.DAT")

on() { local session=$1; shift; "$@"; }
drives="C=$work/c,D=$disk"
save_pair() {
  on trainer keys -l $'\ev'
  on trainer wait_for "Editieren"
  on trainer keys d
  on trainer wait_for "Vokabelsatznummer"
  on trainer keys "$1" Enter "$2" Enter Enter Escape
  sleep 0.5
}
installer() { # directory, then the installer's arguments
  local dir=$1; shift
  tmuxc kill-session -t installer 2>/dev/null
  tmuxc new-session -d -s installer -x 80 -y 25 \
    "cd '$dir' && env -u COMSPEC DOS_DRIVES='$drives' TERM=xterm-256color ./INSTALL.EXE $*; echo EXIT=\$?; sleep 60"
}
refused() { # the step the message names
  local pid
  pid=$(pgrep -f -n "^$target/LEXIKANT.EXE|^./LEXIKANT.EXE" -P "$(tmuxc display -p -t trainer '#{pane_pid}')")
  on installer wait_for "wird von Lexikant (Prozess $pid) benutzt. $1 bricht ab." 30
  on installer screen_text | grep -qF "C:\\LEXIKANT\\VOKABEL.DAT" || fail "the message does not name the file"
  on installer keys Enter
  on installer wait_for "EXIT=1"
  cmp -s "$target/VOKABEL.DAT" "$work/saved.dat" || fail "$1 changed VOKABEL.DAT"
  for name in "$disk"/*; do
    [ -f "$target/${name##*/}" ] || fail "$1 deleted ${name##*/}"
  done
}

on trainer start_shell "$work" "PATH='$PATH'"
on trainer keys "cd '$target' && DOS_DRIVES='$drives' ./LEXIKANT.EXE; echo EXIT=\$?" Enter
on trainer wait_for "Bitte Menüpunkt auswählen"
save_pair erstens first
[ "$(stat -c %s "$target/VOKABEL.DAT")" = $((size + 76)) ] || fail "the first pair is not saved"
cp "$target/VOKABEL.DAT" "$work/saved.dat"

installer "$disk"
on installer wait_for "Wilkommen bei Lexikant-Install"
on installer keys Enter
on installer wait_for "Einrichten auf Laufwerk:"
on installer keys Enter
on installer wait_for "Einrichten im Verzeichnis:"
on installer keys Enter
refused Install
on installer screen_text | grep -qF "Kopiere" && fail "the installer copied"

installer "$target" -
on installer wait_for "Wilkommen bei Lexikant-Uninstall"
on installer keys Enter
refused Uninstall

# The trainer goes on where it was: its next pair follows the first.
save_pair zweitens second
on trainer keys Escape
on trainer wait_for "Soll Lexikant wirklich beendet werden ?"
on trainer keys -l $'\ej'
on trainer wait_for "EXIT=0"
[ "$(stat -c %s "$target/VOKABEL.DAT")" = $((size + 152)) ] || fail "the second pair is not saved"
cmp -s -n $((size + 76)) "$target/VOKABEL.DAT" "$work/saved.dat" || fail "the saved records changed"
tail -c 76 "$target/VOKABEL.DAT" | grep -qF zweitens || fail "the second pair is not last"
tr -d '\0' <"$target/VOKABEL.DAT" | cmp -s - "$target/VOKABEL.DAT" || fail "the file holds NUL bytes"

# With the trainer gone the same installation goes through.
installer "$disk"
on installer wait_for "Wilkommen bei Lexikant-Install"
on installer keys Enter
on installer wait_for "Einrichten auf Laufwerk:"
on installer keys Enter
on installer wait_for "Einrichten im Verzeichnis:"
on installer keys Enter
on installer wait_for "Fertig !" 30
echo "ok"
exit 0
