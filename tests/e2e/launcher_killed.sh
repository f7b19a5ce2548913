#!/usr/bin/env bash
# `lexikant` killed (SIGKILL) at a random moment while it copies, ROUNDS
# times (40 unless given) during the first copy of a user's installation and
# as often during a refresh after a new version was installed; after each kill
# one more start runs to its end. Whatever the killed start left half-made
# (".NAME.neuPID") is gone after that start, and the installation is whole:
# every file equal to the installed one, the user's words untouched.
# A stand-in for LEXIKANT.EXE ends at once, so only the copying is timed.
# Usage: launcher_killed.sh BUILD_DIR [ROUNDS]
set -u
build=$(cd "${1:?build directory}" && pwd)
rounds=${2:-40}
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/usr"
installed="$prefix/lib/lexikant"  # beside bin/, where lexikant looks for the disk
mkdir -p "$prefix/bin" "$installed"
cp "$build/tools/launcher/lexikant" "$prefix/bin/"
cp -p "$build/disk"/* "$installed/"
# Programs of a realistic size, so that a kill can fall inside a copy.
head -c 4000000 /dev/urandom >"$installed/LEXIKANT.EXE"
printf '#!/bin/sh\nexit 0\n' | dd of="$installed/LEXIKANT.EXE" conv=notrunc status=none
chmod 755 "$installed/LEXIKANT.EXE"
home="$work/home"
mine="$home/.local/share/lexikant"
run() { env -i HOME="$home" PATH="$prefix/bin:/usr/bin:/bin" lexikant "$@" </dev/null >/dev/null 2>&1; }
leftovers() { find "$mine" -name '.*.neu*' 2>/dev/null | wc -l; }

killed_left=0 killed_early=0 total=0
round() { # first | refresh
  if [ "$1" = first ]; then
    rm -rf "$home"
  else
    [ -d "$mine" ] || run
    printf 'meine' >"$mine/VOKABEL.DAT"
    # A new version: other times on the programs, so each is copied again.
    touch -d "@$((1600000000 + total))" "$installed/LEXIKANT.EXE" "$installed/LEXIKANT.HLP" "$installed/LX.HLP"
  fi
  # exec: the process killed is lexikant itself, not a shell around it.
  (exec env -i HOME="$home" PATH="$prefix/bin:/usr/bin:/bin" lexikant </dev/null >/dev/null 2>&1) &
  local pid=$!
  sleep "$(printf '0.%03d' $((RANDOM % 25)))"
  kill -KILL $pid 2>/dev/null || killed_early=$((killed_early + 1))
  wait $pid 2>/dev/null
  total=$((total + 1))
  [ "$(leftovers)" -gt 0 ] && killed_left=$((killed_left + 1))
  run || fail "the start after the kill failed"
  [ "$(leftovers)" = 0 ] || fail "left behind after the next start: $(find "$mine" -name '.*.neu*')"
  for f in "$installed"/*; do
    [ -f "$f" ] || continue
    name=${f##*/}
    [ "$name" = VOKABEL.DAT ] && continue
    cmp -s "$f" "$mine/$name" || fail "$name is not whole after the next start"
  done
  if [ "$1" = refresh ]; then
    [ "$(cat "$mine/VOKABEL.DAT")" = meine ] || fail "the user's words changed"
  fi
}
for ((i = 0; i < rounds; ++i)); do round first; done
first_left=$killed_left
for ((i = 0; i < rounds; ++i)); do round refresh; done
echo "ok: $total kills; half-made copies found after the kill: $first_left of $rounds first copies," \
  "$((killed_left - first_left)) of $rounds refreshes; $killed_early starts had ended before the kill;" \
  "none left after the next start"
exit 0
