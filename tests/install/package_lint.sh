#!/usr/bin/env bash
# The Debian package is clean: lintian reports no error and no warning,
# the programs are stripped (the disk's trainer exactly as built and stamped,
# so its check of its own file holds), the copyright file is machine-readable,
# there is a changelog, the manual pages are compressed and the dependencies
# carry versions. Skipped (77) without lintian or dpkg-deb.
# Usage: package_lint.sh BUILD_DIR
set -u
build=$(cd "${1:?build directory}" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
for tool in lintian dpkg-deb cpack readelf; do
  command -v $tool >/dev/null || { echo "no $tool here: package check skipped"; exit 77; }
done

work=$(mktemp -d)
source "$(dirname "$0")/../e2e/lib/install_record.sh"
keep_install_record "$build" "$work"
trap 'put_back_install_record "$build" "$work"; rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out") >"$work/log" 2>&1 || { cat "$work/log"; fail "cpack failed"; }
deb=$(ls "$work"/out/lexikant_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no package made"

lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 || { cat "$work/lintian"; fail "lintian complains"; }
grep -E '^[EW]: ' "$work/lintian" && fail "lintian errors or warnings"

mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
for program in usr/bin/lexikant usr/bin/lexikant-install usr/bin/vokabel usr/lib/lexikant/LEXIKANT.EXE; do
  readelf -S "$work/root/$program" | grep -qE '\.debug_|\.symtab' && fail "$program is not stripped"
done
cmp -s "$work/root/usr/lib/lexikant/LEXIKANT.EXE" "$build/disk/LEXIKANT.EXE" || fail "the trainer differs from the stamped one on the disk"
head -n 1 "$work/root/usr/share/doc/lexikant/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' || fail "the copyright file is not machine-readable"
zcat "$work/root/usr/share/doc/lexikant/changelog.gz" | head -n 1 | grep -q '^lexikant (' || fail "no changelog"
for page in lexikant lexikant-install vokabel; do
  gzip -t "$work/root/usr/share/man/man1/$page.1.gz" 2>/dev/null || fail "$page.1 is not compressed"
done
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libstdc++6; do
  [[ ", $depends" == *", $package (>= "[0-9]* ]] || fail "no versioned dependency on $package: $depends"
done
echo ok
