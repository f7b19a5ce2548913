#!/usr/bin/env bash
# The man pages render without a single warning, with groff directly and with
# man -l, and lexikant(1) names every platform variable. Without groff the
# check cannot run and says so (exit 77 is ctest's skip).
# Usage: man_pages.sh SOURCE_DIR
set -u
src=$(cd "${1:?source directory}" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
command -v groff >/dev/null || { echo "skipped: groff is not installed (apt-get install groff-base man-db)"; exit 77; }

for page in "$src"/data/man/*.1; do
  name=${page##*/}
  warnings=$(groff -k -ww -z -man -Tutf8 "$page" 2>&1)
  [ -z "$warnings" ] || fail "$name: groff warns: $warnings"
  if command -v man >/dev/null; then
    # Also as a user without a locale sees it, where man renders plain ASCII.
    warnings=$(MANROFFOPT=-ww MANWIDTH=80 man -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$name: man -l warns: $warnings"
    warnings=$(LC_ALL=C LANG=C MANROFFOPT=-ww MANWIDTH=80 man -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$name: man -l in the C locale warns: $warnings"
  fi
  text=$(groff -k -man -Tutf8 -P-cbou "$page" 2>/dev/null)
  for section in BEZEICHNUNG ÜBERSICHT BESCHREIBUNG RÜCKGABEWERT; do
    grep -q "^$section" <<<"$text" || fail "$name lacks the section $section"
  done
done
text=$(groff -k -man -Tutf8 -P-cbou "$src/data/man/lexikant.1" 2>/dev/null)
for variable in DOS_DRIVES DOS_PRINTER COMSPEC NO_COLOR XDG_DATA_HOME; do
  grep -q "^ *$variable\$" <<<"$text" || fail "lexikant.1 does not describe $variable"
done
echo ok
