#!/usr/bin/env bash
# `cmake --install` into a staging directory with the prefix /usr lays out
# exactly the shipped disk (read-only) with the starter lists beside it, the
# three commands, the man pages, the desktop entry and the icon; the
# uninstall then removes exactly those.
# Usage: install_layout.sh BUILD_DIR SOURCE_DIR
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

stage="$work/stage dir"   # a blank in the path must not matter
DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$work/log" 2>&1 || { cat "$work/log"; fail "the install failed"; }

expected="755 usr/bin/lexikant
755 usr/bin/lexikant-install
755 usr/bin/vokabel
644 usr/share/applications/lexikant.desktop
644 usr/share/icons/hicolor/32x32/apps/lexikant.png
555 usr/lib/lexikant/INSTALL.EXE
444 usr/lib/lexikant/LEXIKANT.DOK
555 usr/lib/lexikant/LEXIKANT.EXE
444 usr/lib/lexikant/LEXIKANT.HLP
444 usr/lib/lexikant/LEXIKANT.ICO
444 usr/lib/lexikant/LX.HLP
444 usr/lib/lexikant/READ.ME
444 usr/lib/lexikant/VOKABEL.DAT
644 usr/share/man/man1/lexikant-install.1.gz
644 usr/share/man/man1/lexikant.1.gz
644 usr/share/man/man1/vokabel.1.gz
644 usr/share/doc/lexikant/changelog.gz
644 usr/share/doc/lexikant/copyright"
# Beside the disk, a starter list for every list in data/vocabulary.
for list in "$src"/data/vocabulary/grundwortschatz*.tsv; do
  stem=$(basename "$list" .tsv)
  language=en
  [ "$stem" = grundwortschatz ] || language=${stem#grundwortschatz-}
  expected+=$'\n'"444 usr/lib/lexikant/sprachen/$language/VOKABEL.DAT"
done
expected=$(LC_ALL=C sort -k2 <<<"$expected")
actual=$(cd "$stage" && find . \( -type f -o -type l \) -printf '%m %P\n' | LC_ALL=C sort -k2)
[ "$actual" = "$expected" ] || { diff <(echo "$expected") <(echo "$actual"); fail "the installed files differ from the list"; }

for f in "$build"/disk/*; do
  cmp -s "$f" "$stage/usr/lib/lexikant/${f##*/}" || fail "${f##*/} differs from the disk"
done
for f in "$build"/sprachen/*/VOKABEL.DAT; do
  language=$(basename "$(dirname "$f")")
  cmp -s "$f" "$stage/usr/lib/lexikant/sprachen/$language/VOKABEL.DAT" || fail "the starter list $language differs from the built one"
done
# The command finds the disk next to itself, so a staged install works too.
"$stage/usr/bin/lexikant" --help | grep -qF "$stage/usr/lib/lexikant" || fail "lexikant --help does not name the staged disk"
[ "$(head -c 8 "$stage/usr/share/icons/hicolor/32x32/apps/lexikant.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] \
  || fail "the icon is no PNG"
desktop="$stage/usr/share/applications/lexikant.desktop"
grep -qx 'Terminal=true' "$desktop" && grep -qx 'Exec=lexikant' "$desktop" && grep -qx 'Icon=lexikant' "$desktop" \
  || fail "the desktop entry lacks Terminal=true, Exec or Icon"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the entry"
fi

cmake -DRECORD="$build/lexikant_installed_files.txt" -P "$src/cmake/uninstall.cmake" >"$work/log" 2>&1 || { cat "$work/log"; fail "the uninstall failed"; }
left=$(find "$stage" \( -type f -o -type l \))
[ -z "$left" ] || fail "the uninstall left: $left"
[ -e "$stage/usr/lib/lexikant" ] && fail "the uninstall left the disk folder"
[ -d "$stage/usr/share/man/man1" ] || fail "the uninstall removed a folder that is not only ours"
echo ok
