#!/usr/bin/env bash
# The installed `lexikant` command as users meet it, in a real terminal
# (tmux, 80 x 25): the first start makes the user's own installation and
# shows the trainer on the shipped words; a pair added in the editor
# survives a reinstall and an upgrade of the programs and is there at the
# next start, also with a DOS_DRIVES of the user's that leaves the
# installation out; lexikant-install starts the installer on the installed
# disk; a second user gets a vocabulary of their own.
# Usage: installed_command.sh BUILD_DIR
set -u
build=$(cd "${1:?build directory}" && pwd)

# A tmux server of our own for each start; a fresh one each time, as a
# server that is just ending refuses new sessions.
sockets=()
socket=
source "$(dirname "$0")/lib/tmux_helpers.sh"

work=$(mktemp -d)
source "$(dirname "$0")/lib/install_record.sh"
keep_install_record "$build" "$work"
cleanup() {
  for s in "${sockets[@]}"; do tmux -L "$s" kill-server 2>/dev/null; done
  sleep 0.2
  put_back_install_record "$build" "$work"
  chmod -R u+w "$work"
  rm -rf "$work"
}
trap cleanup EXIT

stage="$work/stage"
install_all() {
  DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "the install failed"; }
}
install_all
disk="$stage/usr/lib/lexikant"


# One session per user; a blank in the home directory must not matter.
start_user() {
  local home=$1 extra=${2:-}
  mkdir -p "$home"
  [ -n "$socket" ] && tmuxc kill-server 2>/dev/null
  socket="lexikant_installed_$$_${#sockets[@]}"
  sockets+=("$socket")
  start_shell "$home" "PATH='$stage/usr/bin:/usr/bin:/bin' DOS_PRINTER='$work/prn.txt' $extra"
  keys "lexikant; echo EXIT=\$?" Enter
}
quit() {
  keys Escape
  wait_for "Soll Lexikant wirklich beendet werden ?"
  keys -l $'\ej'
  wait_for "EXIT=0"
}

size=$(stat -c %s "$disk/VOKABEL.DAT")
blocks=$(( ( (size + 38) / 76 + 42) / 43 ))
status="Bitte Menüpunkt auswählen                    Modus: F/D  Vokabelblock: 1- $blocks"

ann="$work/home of ann"
mine="$ann/.local/share/lexikant"
start_user "$ann"
wait_for "$status"
screen_text | grep -qF "Warnung" && fail "the copied program warns at start-up"
for f in "$disk"/*; do
  [ -f "$f" ] || continue  # the folder of starter lists stays beside the disk
  name=${f##*/}
  cmp -s "$f" "$mine/$name" || fail "$name differs from the installed one"
  [ "$(stat -c %Y "$f")" = "$(stat -c %Y "$mine/$name")" ] || fail "$name lacks its original's time"
done

# Vokabeln, Editieren: a new pair on the free place after the last one.
keys -l $'\ev'
wait_for "Editieren"
keys d
wait_for "Vokabelsatznummer:"
keys -l "probeschild"
keys Enter
keys -l "das Probeschild"
keys Enter Enter
sleep 0.5
keys Escape
wait_for "$status"
quit
[ "$(stat -c %s "$mine/VOKABEL.DAT")" = $((size + 76)) ] || fail "the pair was not appended"
grep -q probeschild "$mine/VOKABEL.DAT" || fail "the pair is not in the user's file"

# A reinstall, then an upgrade of one help file on the installed disk.
install_all
chmod u+w "$disk/READ.ME"
echo "Neu in dieser Fassung." >>"$disk/READ.ME"
touch -d '2030-01-01 12:00' "$disk/READ.ME"

# The second start, with a drive map of the user's own that leaves the
# installation out: lexikant adds a drive for it and keeps A:.
mkdir -p "$work/floppy"
# The command interpreter of the trainer's DOS shell writes down the
# environment the trainer passes on, which is the one it runs with.
printf '#!/bin/sh\nenv >"%s"\n' "$work/trainer.env" >"$work/show-env"
chmod +x "$work/show-env"
start_user "$ann" "DOS_DRIVES='A=$work/floppy' COMSPEC='$work/show-env'"
wait_for "Vokabelblock: 1- $blocks"
# The copy is this build's trainer, so lexikant runs it in its own process
# rather than starting a second program.
trainers=0
for process in /proc/[0-9]*; do
  [ "$(cat "$process/comm" 2>/dev/null)" = LEXIKANT.EXE ] || continue
  tr '\0' '\n' <"$process/environ" 2>/dev/null | grep -qxF "HOME=$ann" || continue
  trainers=$((trainers + 1))
  [ "$(readlink "$process/exe")" = "$stage/usr/bin/lexikant" ] || fail "the trainer runs as $(readlink "$process/exe"), not in lexikant's process"
done
[ "$trainers" = 1 ] || fail "$trainers trainers run for the user"
keys -l $'\ep'
wait_for "Betriebssystem"
keys b
for _ in $(seq 50); do [ -s "$work/trainer.env" ] && break; sleep 0.2; done
wait_for "Vokabelblock: 1- $blocks"
drives=$(sed -n 's/^DOS_DRIVES=//p' "$work/trainer.env")
[ "$drives" = "A=$work/floppy,C=$ann/.local/share" ] || fail "the trainer runs with DOS_DRIVES=$drives"
cmp -s "$disk/READ.ME" "$mine/READ.ME" || fail "the upgraded READ.ME was not copied"
[ "$(stat -c %Y "$mine/READ.ME")" = "$(stat -c %Y "$disk/READ.ME")" ] || fail "READ.ME lacks its original's time"
# Search (F4) finds the pair added before.
keys F4
wait_for "Suchbegriff:"
keys -l "probeschild"
keys Enter
wait_for "PROBESCHILD ( 1 mal gefunden)"
keys Escape
wait_for "$status"
quit

# lexikant-install: the installer in the installed disk's directory; the
# user's map from above keeps its A:, so the disk comes in as B:.
keys "lexikant-install; echo EXIT=\$?" Enter
wait_for "Wilkommen bei Lexikant-Install"
drives=
for process in /proc/[0-9]*; do
  [ "$(readlink "$process/exe" 2>/dev/null)" = "$disk/INSTALL.EXE" ] || continue
  drives=$(tr '\0' '\n' <"$process/environ" | sed -n 's/^DOS_DRIVES=//p')
  [ "$(readlink "$process/cwd")" = "$disk" ] || fail "the installer does not run in the disk's directory"
done
[ "$drives" = "A=$work/floppy,B=$disk" ] || fail "the installer runs with DOS_DRIVES=$drives"
keys Escape
wait_for "Soll Lexikant-Install trotzdem abgebrochen werden?"
keys -l $'\ej'
wait_for "EXIT=0"

# A second user starts from the shipped words.
bob="$work/bob"
start_user "$bob"
wait_for "$status"
quit
cmp -s "$disk/VOKABEL.DAT" "$bob/.local/share/lexikant/VOKABEL.DAT" || fail "the second user does not start from the shipped words"
grep -q probeschild "$mine/VOKABEL.DAT" || fail "the first user's pair is gone"
[ -e "$work/prn.txt" ] && fail "something was printed"
echo ok
exit 0
