#!/usr/bin/env bash
# --help and --version of the three programs answer on standard output and
# end with status 0 before any screen is drawn (no escape sequence leaves
# them), with the build's one version; the trainer refuses other arguments.
# lexikant --kurz prints the quick start, the manual's first page.
# Usage: help_and_version.sh BUILD_DIR
set -u
build=$(cd "${1:?build directory}" && pwd)
version=$(sed -n 's/.*LexikantVersion = "\(.*\)";/\1/p' "$build/generated/lexikant_version.h")
[ -n "$version" ] || { echo "FAIL: no version in the generated header"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs a program with its arguments and no terminal; sets status, out, err.
run() {
  "$@" </dev/null >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
  if grep -q $'\e' "$work/out" "$work/err"; then fail "$* wrote escape sequences"; fi
}

for program in "$build/disk/LEXIKANT.EXE" "$build/disk/INSTALL.EXE" "$build/tools/vokabel/vokabel"; do
  name=$(basename "$program")
  run "$program" --version
  [ "$status" = 0 ] || fail "$name --version ended with $status"
  [ "$out" = "$name (Lexikant) $version" ] || fail "$name --version printed: $out"
  [ -z "$err" ] || fail "$name --version wrote to standard error: $err"
  run "$program" --help
  [ "$status" = 0 ] || fail "$name --help ended with $status"
  case $out in "Aufruf: "*) ;; *) fail "$name --help printed: $out" ;; esac
  [ -z "$err" ] || fail "$name --help wrote to standard error: $err"
done

run "$build/disk/LEXIKANT.EXE" --foo
[ "$status" = 2 ] || fail "LEXIKANT.EXE --foo ended with $status"
[ -z "$out" ] || fail "LEXIKANT.EXE --foo printed: $out"
case $err in *"--foo"*"LEXIKANT.EXE --help"*) ;; *) fail "LEXIKANT.EXE --foo said: $err" ;; esac

# The quick start is the shipped manual's first page and fits on one sheet.
run "$build/tools/launcher/lexikant" --kurz
[ "$status" = 0 ] || fail "lexikant --kurz ended with $status"
[ -z "$err" ] || fail "lexikant --kurz wrote to standard error: $err"
first_page=$(iconv -f CP437 -t UTF-8 "$build/disk/LEXIKANT.DOK" | tr -d '\r' | sed '/\f/,$d')
[ -n "$first_page" ] && [ "$out" = "$first_page" ] || fail "lexikant --kurz is not the manual's first page"
lines=$(printf '%s\n' "$out" | wc -l)
[ "$lines" -le 66 ] || fail "the quick start has $lines lines, a page holds 66"
case $out in "LEXIKANT - Kurzanleitung"*) ;; *) fail "lexikant --kurz printed: $out" ;; esac

# A mistyped word beside --kurz or --version is refused like anywhere else;
# --help, asked first, still answers.
lexikant=$build/tools/launcher/lexikant
while IFS='|' read -r args said; do
  # shellcheck disable=SC2086
  HOME=$work XDG_DATA_HOME=$work/data run "$lexikant" $args
  [ "$status" = 2 ] || fail "lexikant $args ended with $status"
  [ -z "$out" ] || fail "lexikant $args printed: ${out%%$'\n'*}"
  case $err in "lexikant: "*"$said"*) ;; *) fail "lexikant $args said: $err" ;; esac
done <<'CASES'
--kurz --foo|„--foo“; Hilfe mit: lexikant --help
--version --foo|„--foo“; Hilfe mit: lexikant --help
--sammlungen --foo|„--foo“; Hilfe mit: lexikant --help
--kurz --neu 5|gelten nur mit --wiederholen
CASES
HOME=$work XDG_DATA_HOME=$work/data run "$lexikant" --help --foo
[ "$status" = 0 ] || fail "lexikant --help --foo ended with $status"
case $out in "Aufruf: lexikant"*) ;; *) fail "lexikant --help --foo printed: $out" ;; esac

[ $failures = 0 ] && echo "help and version: all answered"
exit $((failures > 0))
