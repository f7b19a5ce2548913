#!/bin/sh
# Installs the Debian packages that building (`build`) or testing (`test`)
# still lacks, and nothing else. This is the one list of what the project
# needs from the system; the Makefile and the CI call it. `ci` is `test` plus
# what CI runs beyond the README's command: clang with its fuzzer runtime for
# the fuzz targets, groff for the manual-page check, clang-tidy and
# clang-format for the lint stage and the format check, lintian for the
# package check, mmdebstrap for the fresh-system run (all skip without).
# With SPRECHEN=1 (`make run SPRECHEN=1`) espeak-ng, the voice of
# `lexikant --sprechen`, is among the optional ones.
# `print` is what the opt-in check of printing through the system spooler
# into a PDF queue needs (tests/manual/spooler_pdf.sh).
# Usage: ensure_packages.sh build|test|ci|print
set -eu

purpose=${1:-build}
case $purpose in
  build|test|ci|print) ;;
  *) echo "usage: $0 build|test|ci|print" >&2; exit 2 ;;
esac

needed=""     # without these the purpose fails
optional=""   # without these a part is left out, as CMake reports
need() { needed="$needed $1"; }
want() { optional="$optional $1"; }

# A header counts wherever the compiler looks by default: distribution
# packages and a library built by hand alike.
have_header() {
  [ -f "/usr/include/$1" ] || [ -f "/usr/local/include/$1" ]
}

# The compiler CMake will pick (CXX, or else the first of its usual names) must
# understand C++20, not merely exist.
cxx20_works() {
  if [ -n "${CXX:-}" ]; then set -- "$CXX"; else set -- c++ g++ clang++; fi
  for cxx; do
    command -v "$cxx" >/dev/null 2>&1 || continue
    printf '#include <version>\n#if __cplusplus < 202002L\n#error old\n#endif\nint main() {}\n' |
      "$cxx" -std=c++20 -x c++ - -o /dev/null >/dev/null 2>&1
    return
  done
  return 1
}

command -v cmake >/dev/null 2>&1 || need cmake
command -v make >/dev/null 2>&1 || need make
cxx20_works || need g++
have_header expat.h || need libexpat1-dev   # vokabel reads KVTML lists with it
have_header utf8proc.h || need libutf8proc-dev   # typed keys and vokabel compose decomposed accents (NFC)
have_header term.h || need libncurses-dev   # the terminal's description, from terminfo
if [ "$purpose" != build ]; then
  have_header gtest/gtest.h || need libgtest-dev
  have_header gmock/gmock.h || need libgmock-dev
  command -v tmux >/dev/null 2>&1 || need tmux
  # The renderer tests replay frames on the entries of these terminals.
  for entry in x/xterm-256color l/linux v/vt100; do
    [ -e "/usr/share/terminfo/$entry" ] || [ -e "/lib/terminfo/$entry" ] || need ncurses-base
  done
  have_header benchmark/benchmark.h || want libbenchmark-dev
fi
if [ -n "${SPRECHEN:-}" ] && [ "${SPRECHEN:-}" != 0 ]; then
  command -v espeak-ng >/dev/null 2>&1 || want espeak-ng
fi
if [ "$purpose" = ci ]; then
  command -v clang++ >/dev/null 2>&1 || want clang
  ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a >/dev/null 2>&1 || want libclang-rt-dev
  command -v groff >/dev/null 2>&1 || want groff-base
  command -v clang-tidy >/dev/null 2>&1 || want clang-tidy
  command -v clang-format >/dev/null 2>&1 || want clang-format
  command -v lintian >/dev/null 2>&1 || want lintian
  command -v mmdebstrap >/dev/null 2>&1 || want mmdebstrap
fi

if [ "$purpose" = print ]; then
  command -v cupsd >/dev/null 2>&1 || need cups
  command -v lp >/dev/null 2>&1 || need cups-client
  [ -e /usr/lib/cups/backend/cups-pdf ] || need printer-driver-cups-pdf
  command -v pdfinfo >/dev/null 2>&1 || need poppler-utils
fi

packages=$(echo $needed $optional)
[ -z "$packages" ] && exit 0

case $purpose in
  build) why="to build the programs" ;;
  test) why="to build and run the tests" ;;
  ci) why="to build and run the tests, the fuzz targets, the manual-page check, the lint stage, the package check and the fresh-system run" ;;
  print) why="to print through the spooler into a PDF queue" ;;
esac
[ -n "$optional" ] && why="$why (optional:$optional)"

if ! command -v apt-get >/dev/null 2>&1; then
  echo "Lexikant needs$needed$optional $why; this system has no apt-get, please install them (or their equivalents) yourself."
  [ -z "$needed" ] && exit 0
  exit 1
fi

as_root=""
if [ "$(id -u)" != 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Lexikant needs $packages $why; as root run: apt-get install $packages"
    exit 1
  fi
  as_root=sudo
fi

echo "Installing $packages $why${as_root:+, through sudo}."
apt_get() { $as_root env DEBIAN_FRONTEND=noninteractive apt-get -q -y "$@"; }

# The package index of a fresh system is empty; otherwise it is refreshed only
# when the install fails, since an old index can name files the mirror dropped.
updated=no
for package in $packages; do
  if ! apt-cache show "$package" >/dev/null 2>&1; then
    apt_get update
    updated=yes
    break
  fi
done
if ! apt_get install --no-install-recommends $packages; then
  [ $updated = yes ] && exit 1
  apt_get update
  apt_get install --no-install-recommends $packages
fi

# What a package did not bring must not go unnoticed until a compiler error.
still=""
command -v cmake >/dev/null 2>&1 || still="$still cmake"
have_header expat.h || still="$still libexpat1-dev"
have_header utf8proc.h || still="$still libutf8proc-dev"
have_header term.h || still="$still libncurses-dev"
cxx20_works || still="$still a C++20 compiler${CXX:+ (CXX=$CXX)}"
if [ "$purpose" != build ]; then
  have_header gtest/gtest.h || still="$still libgtest-dev"
  have_header gmock/gmock.h || still="$still libgmock-dev"
  command -v tmux >/dev/null 2>&1 || still="$still tmux"
fi
if [ -n "$still" ]; then
  echo "Lexikant still lacks$still after the install; see the apt-get messages above."
  exit 1
fi
