#!/usr/bin/env bash
# First starts of one collection at the same moment, by real `lexikant`
# processes: PAIRS times (100 unless given) two `lexikant --sammlung kN
# --sprache en` start together. One of each pair makes the collection; the
# other one is told it exists or starts on that same file, never on a file of
# its own that the first one's name no longer leads to (two writers, one of
# them losing its words). A stand-in for LEXIKANT.EXE opens VOKABEL.DAT as the
# trainer does, waits a little and reports whether its file is still the one
# under the name. The same for the default collection and an empty named one.
# Usage: first_start_race.sh BUILD_DIR [PAIRS]
set -u
build=$(cd "${1:?build directory}" && pwd)
pairs=${2:-100}
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/usr"
installed="$prefix/lib/lexikant"  # beside bin/, where lexikant looks for the disk
mkdir -p "$prefix/bin" "$installed"
cp "$build/tools/launcher/lexikant" "$prefix/bin/"
cp -p "$build/disk"/* "$installed/"
cp -r "$build/sprachen" "$installed/"
cat >"$installed/LEXIKANT.EXE" <<'EOF'
#!/bin/sh
cd "${0%/*}" && exec 3<VOKABEL.DAT || exit 90
sleep 0.2
if [ /proc/self/fd/3 -ef VOKABEL.DAT ]; then echo kept; else echo lost; fi
EOF
chmod 555 "$installed/LEXIKANT.EXE"
home="$work/home"
mkdir "$home"
run() { env -i HOME="$home" PATH="$prefix/bin:/usr/bin:/bin" lexikant "$@" </dev/null; }

# One pair: both starts at once; their outputs and statuses in $work/N.a, .b
pair() {
  local n=$1; shift
  run "$@" >"$work/$n.a" 2>&1 &
  local a=$!
  run "$@" >"$work/$n.b" 2>&1 &
  local b=$!
  wait $a; echo "status $?" >>"$work/$n.a"
  wait $b; echo "status $?" >>"$work/$n.b"
}

batch=10
for ((i = 0; i < pairs; i += batch)); do
  for ((j = i; j < i + batch && j < pairs; ++j)); do pair "k$j" --sammlung "k$j" --sprache en & done
  wait
done
pair default
pair leer --sammlung leer

starter="$installed/sprachen/en/VOKABEL.DAT"
told=0 both=0 lost=0
for ((j = 0; j < pairs; ++j)); do
  grep -qh "^lost" "$work/k$j".[ab] && lost=$((lost + 1))
done
[ "$lost" = 0 ] || fail "in $lost of $pairs pairs one trainer worked on a file no longer under its name"
for ((j = 0; j < pairs; ++j)); do
  cmp -s "$starter" "$home/.local/share/lexikant/sammlungen/k$j/VOKABEL.DAT" || fail "pair $j: not the starter list"
  kept=$(cat "$work/k$j".[ab] | grep -c "^kept")
  exists=$(cat "$work/k$j".[ab] | grep -c "gibt es schon")
  [ $((kept + exists)) = 2 ] && [ "$kept" -ge 1 ] || fail "pair $j: $(cat "$work/k$j".[ab])"
  [ "$exists" = 1 ] && told=$((told + 1))
  [ "$kept" = 2 ] && both=$((both + 1))
done
for n in default leer; do
  [ "$(cat "$work/$n".[ab] | grep -c "^kept")" = 2 ] || fail "$n: $(cat "$work/$n".[ab])"
done
leftovers=$(find "$home" -name '.*.neu*' | wc -l)
[ "$leftovers" = 0 ] || fail "copies in the making left behind: $(find "$home" -name '.*.neu*')"
echo "ok: $pairs pairs, each collection made once; second start told it exists: $told, started on the same file: $both"
exit 0
