#!/usr/bin/env bash
# A class on one list, in real terminals (tmux, 80 x 25): three pupils who
# may not write the teacher's list start `lexikant --sammlung klasse --liste
# LIST` at once and all get the menu; the editor tells one of them
# "Dateizugriff verweigert" before anything is typed, and the list stays as it
# was. Meanwhile the teacher's import and the teacher's trainer are refused
# as today; once the pupils are gone the teacher's trainer writes, and a
# pupil who starts then is refused. `--sammlungen` names the shared list.
# Run as root the pupils are the account nobody (the list is the teacher's);
# otherwise the list is made read-only for the pupils' phase.
# Usage: shared_list.sh BUILD_DIR
set -u
build=$(cd "${1:?build directory}" && pwd)
vokabel="$build/tools/vokabel/vokabel"

socket="lexikant_shared_$$"
source "$(dirname "$0")/lib/tmux_helpers.sh"
fail() {
  echo "FAIL: $*"
  for s in p1 p2 p3 teacher; do tmuxc capture-pane -p -t "$s" 2>/dev/null; done
  exit 1
}

work=$(mktemp -d)
cleanup() { stop_tmux; rm -rf "$work"; }
trap cleanup EXIT
chmod 755 "$work"
prefix="$work/usr"
mkdir -p "$prefix/bin" "$prefix/lib/lexikant" "$work/lehrer"
cp "$build/tools/launcher/lexikant" "$prefix/bin/"
cp -p "$build/disk"/* "$prefix/lib/lexikant/"
list="$work/lehrer/klasse7.dat"
cp "$build/disk/VOKABEL.DAT" "$list"
chmod 644 "$list"
cp "$list" "$work/before.dat"

as_pupil=""
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || { echo "setpriv missing"; exit 1; }
  as_pupil="setpriv --reuid=65534 --regid=65534 --clear-groups"
else
  chmod 444 "$list"
fi
on() { local session=$1; shift; "$@"; }
path="PATH='$prefix/bin:/usr/bin:/bin'"
start_pupil() {
  mkdir -p "$work/$1"
  [ -n "$as_pupil" ] && chown 65534:65534 "$work/$1"
  on "$1" start_shell "$work/$1" "$path"
  on "$1" keys "$as_pupil lexikant --sammlung klasse --liste '$list'; echo EXIT=\$?" Enter
}
quit() {
  on "$1" keys Escape
  on "$1" wait_for "Soll Lexikant wirklich beendet werden ?"
  on "$1" keys -l $'\ej'
  on "$1" wait_for "EXIT=0"
}
in_use="wird von einem anderen Lexikant benutzt. Lexikant wird beendet."

for p in p1 p2 p3; do start_pupil $p; done
for p in p1 p2 p3; do on $p wait_for "Bitte Menüpunkt auswählen"; done
[ -L "$work/p1/.local/share/lexikant/sammlungen/klasse/VOKABEL.DAT" ] || fail "the collection holds a copy"

# The editor refuses before a pair is typed; the menu comes back.
on p1 keys -l $'\ev'
on p1 wait_for "Editieren"
on p1 keys d
on p1 wait_for "Dateizugriff verweigert"
on p1 screen_text | grep -qF "Vokabelsatznummer" && fail "the editor opened"
on p1 keys Enter
on p1 wait_for "Bitte Menüpunkt auswählen"
cmp -s "$list" "$work/before.dat" || fail "a pupil changed the list"

# The teacher cannot write while pupils read: the import and the trainer
# are refused with the messages they have today.
printf 'neu\tnew\n' >"$work/neu.txt"
chmod 644 "$list"
"$vokabel" import "$work/neu.txt" "$list" 2>"$work/import.err" && fail "the import went ahead"
grep -qF "benutzt" "$work/import.err" || fail "the import said: $(cat "$work/import.err")"
on teacher start_shell "$work/lehrer" "$path"
on teacher keys "lexikant --sammlung klasse --liste '$list'; echo EXIT=\$?" Enter
on teacher wait_for "$in_use"
on teacher keys Enter
on teacher wait_for "EXIT=1"
cmp -s "$list" "$work/before.dat" || fail "the list changed while pupils read it"

for p in p1 p2 p3; do quit $p; done
as_user_list=$(env -i HOME="$work/p1" PATH="$prefix/bin:/usr/bin:/bin" $as_pupil lexikant --sammlungen)
echo "$as_user_list" | grep -qF "klasse" && echo "$as_user_list" | grep -qF "gemeinsame Liste $list" ||
  fail "--sammlungen said: $as_user_list"

# The teacher alone writes; a pupil who comes now is refused.
on teacher keys "lexikant --sammlung klasse --liste '$list'; echo EXIT=\$?" Enter
on teacher wait_for "Bitte Menüpunkt auswählen"
[ -z "$as_pupil" ] && chmod 444 "$list"
tmuxc kill-session -t p2
start_pupil p2
on p2 wait_for "$in_use"
on p2 keys Enter
on p2 wait_for "EXIT=1"
on teacher keys -l $'\ev'
on teacher wait_for "Editieren"
on teacher keys d
on teacher wait_for "Vokabelsatznummer"
on teacher keys "Montag" Enter "Monday" Enter Enter Escape
sleep 0.5
quit teacher
size=$(stat -c %s "$work/before.dat")
[ "$(stat -c %s "$list")" = $((size + 76)) ] || fail "the teacher's pair is not in the list"
cmp -s -n "$size" "$list" "$work/before.dat" || fail "the old records changed"
echo "ok"
exit 0
