#!/usr/bin/env bash
# What `make install PREFIX=~/.local` and `make uninstall` do (the same
# `cmake --install` and uninstall script the Makefile runs) next to a user's
# own installation in ~/.local/share/lexikant: the user's files stay byte for
# byte, and `lexikant` refuses a private directory that is an installed disk.
# Then an install killed halfway: the uninstall removes what it wrote.
# Usage: user_words.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "${1:?build directory}" && pwd)
src=$(cd "${2:?source directory}" && pwd)
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d)
source "$(dirname "$0")/../e2e/lib/install_record.sh"
keep_install_record "$build" "$work"
cleanup() {
  put_back_install_record "$build" "$work"
  chmod -R u+w "$work"
  rm -rf "$work"
}
trap cleanup EXIT
uninstall() { cmake -DRECORD="$build/lexikant_installed_files.txt" -P "$src/cmake/uninstall.cmake" >"$work/log" 2>&1; }

home="$work/home"
mine="$home/.local/share/lexikant"
mkdir -p "$mine/sammlungen/Latein"
# The user's own words: five pairs of his, in the default collection and in a
# named one, beside the programs his installation holds.
printf 'haus\thouse\nbaum\ttree\nkatze\tcat\nhund\tdog\nmaus\tmouse\n' >"$work/own.tsv"
"$build/tools/vokabel/vokabel" import "$work/own.tsv" "$mine/VOKABEL.DAT" >"$work/log" 2>&1 || { cat "$work/log"; fail "no own words"; }
cp "$mine/VOKABEL.DAT" "$mine/sammlungen/Latein/VOKABEL.DAT"
cp "$build/disk/LEXIKANT.EXE" "$mine/LEXIKANT.EXE"
snapshot() { (cd "$mine" && find . -printf '%p %m %s\n' -type f -exec sha256sum {} + | LC_ALL=C sort); }
before=$(snapshot)

export HOME="$home"
unset XDG_DATA_HOME
cmake --install "$build" --prefix "$home/.local" >"$work/log" 2>&1 || { cat "$work/log"; fail "the install failed"; }
[ "$(snapshot)" = "$before" ] || fail "the install changed the user's own installation"
[ -f "$home/.local/lib/lexikant/VOKABEL.DAT" ] || fail "the disk is not under PREFIX/lib/lexikant"
grep -q "/share/lexikant/" "$build/lexikant_installed_files.txt" && fail "the install record names the user's data folder"
"$home/.local/bin/lexikant" --sammlungen >"$work/list" 2>&1 || { cat "$work/list"; fail "lexikant --sammlungen failed"; }
grep -q "5 Vokabeln" "$work/list" || { cat "$work/list"; fail "the user's five pairs are not listed"; }

# A private directory that is the installed disk, or an install of the old
# layout into the data folder (with its starter lists), is refused.
for data in "$home/.local/lib" "$work/old"; do
  [ "$data" = "$work/old" ] && mkdir -p "$work/old/lexikant/sprachen/en"
  XDG_DATA_HOME="$data" "$home/.local/bin/lexikant" >"$work/out" 2>"$work/err" </dev/null
  status=$?
  [ $status = 2 ] || fail "a private directory that is an installed disk started ($status): $(cat "$work/err")"
  grep -q "^lexikant: $data/lexikant ist eine installierte Lexikant-Diskette" "$work/err" || fail "no German refusal: $(cat "$work/err")"
done
[ -f "$home/.local/lib/lexikant/VOKABEL.DAT" ] && cmp -s "$home/.local/lib/lexikant/VOKABEL.DAT" "$build/disk/VOKABEL.DAT" \
  || fail "the refused start changed the installed disk"

uninstall || { cat "$work/log"; fail "the uninstall failed"; }
[ "$(snapshot)" = "$before" ] || fail "the uninstall changed the user's own installation"
left=$(find "$home/.local" -path "$home/.local/share/lexikant" -prune -o \( -type f -print \))
[ -z "$left" ] || fail "the uninstall left: $left"

# Killed while it copies (as soon as its first folder appears, then later):
# whatever it wrote is in the record, so the uninstall removes it.
for delay in 0 0.003 0.008; do
  prefix="$work/killed"
  rm -rf "$prefix"
  setsid cmake --install "$build" --prefix "$prefix" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 500); do [ -e "$prefix" ] && break; sleep 0.01; done
  sleep "$delay"
  # Its own process group (setsid), killed only while it is still there.
  kill -0 "$pid" 2>/dev/null && kill -KILL -- "-$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  written=$(find "$prefix" -type f 2>/dev/null | wc -l)
  uninstall || { cat "$work/log"; fail "the uninstall after a killed install failed (after ${delay}s, $written files written)"; }
  left=$(find "$prefix" -type f 2>/dev/null)
  [ -z "$left" ] || fail "after an install killed at ${delay}s the uninstall left: $left"
done
echo ok
