#!/usr/bin/env bash
# Installs the built disk into a temporary drive C: in a real terminal
# (tmux, 80 x 25), checks the copies byte for byte with their times, looks at
# the read-me, then uninstalls from the installed directory.
# Usage: install_roundtrip.sh BUILD_DIR
set -u
build=$(cd "${1:?build directory}" && pwd)
disk="$build/disk"
shipped="LEXIKANT.ICO LEXIKANT.DOK LEXIKANT.HLP LX.HLP READ.ME INSTALL.EXE VOKABEL.DAT LEXIKANT.EXE"

session="lexinstall$$"
socket="lexikant_install_$$"   # a tmux server of our own, nothing else sees it
source "$(dirname "$0")/lib/tmux_helpers.sh"
for name in $shipped; do
  [ -s "$disk/$name" ] || fail "the disk lacks $name"
done

work=$(mktemp -d)
cleanup() { stop_tmux; rm -rf "$work"; }
trap cleanup EXIT
mkdir -p "$work/c"

start() {  # directory, then the command line of the installer
  local dir=$1; shift
  tmuxc kill-session -t "$session" 2>/dev/null
  tmuxc new-session -d -s "$session" -x 80 -y 25 \
    "cd '$dir' && env -u COMSPEC DOS_DRIVES='C=$work/c,D=$disk' TERM=xterm-256color $*; echo EXIT=\$?; sleep 60"
}

# ---- install from D:\ (the disk) into C:\LEXIKANT ----
start "$disk" ./INSTALL.EXE
wait_for "Wilkommen bei Lexikant-Install"
keys Enter
wait_for "Einrichten auf Laufwerk:"
keys Enter                           # C: has the focus
wait_for "Einrichten im Verzeichnis:"
keys Enter                           # LEXIKANT as offered
wait_for "Kopiere" 5
wait_for "Fertig !" 30
wait_for "CD C:\\LEXIKANT  [ENTER]"
keys Tab Enter                       # "READ.ME lesen"
wait_for "Esc-Beenden"
screen_text | grep -q "READ.ME" || fail "no read-me caption"
keys Escape
wait_for "Fertig !"
keys Escape                          # ends without a question
wait_for "EXIT=0"

target="$work/c/LEXIKANT"
for name in $shipped; do
  [ -f "$target/$name" ] || fail "$name not installed"
  cmp -s "$disk/$name" "$target/$name" || fail "$name differs from the disk"
  [ "$(stat -c %Y "$disk/$name")" = "$(stat -c %Y "$target/$name")" ] || fail "$name has another time"
done
[ -x "$target/INSTALL.EXE" ] || fail "the installed INSTALL.EXE cannot be run"
echo "installed: all eight files equal, times kept"

# ---- uninstall from the installed directory ----
start "$target" ./INSTALL.EXE -
wait_for "Wilkommen bei Lexikant-Uninstall"
keys Enter                           # "Löschen!"
wait_for "Lexikant wurde gelöscht! Tschüss..."
wait_for "EXIT=0"
[ -e "$target" ] && fail "the directory is still there: $(ls -A "$target")"
echo "uninstalled: files and directory gone, farewell shown"
exit 0
