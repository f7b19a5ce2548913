#!/usr/bin/env bash
# By hand, as root: `vokabel test` through the system spooler, as a user
# without DOS_PRINTER prints, into a PDF queue of its own; checks that the
# set arrives as one job of one A4 page per sheet and key page. Starts a
# print server when none runs and removes the queue and that server again.
# Usage: tests/manual/spooler_pdf.sh BUILD_DIR
set -u
build=$(cd "${1:?build directory}" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*"; exit 1; }
[ "$(id -u)" = 0 ] || fail "needs root, to start a print server and add a queue"
sh "$src/cmake/ensure_packages.sh" print || fail "the print packages are missing"

queue=LexikantTestPDF
server=""
cleanup() {
  lpadmin -x "$queue" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
}
trap cleanup EXIT
if ! lpstat -r >/dev/null 2>&1; then
  cupsd -f &
  server=$!
  for _ in $(seq 50); do lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
fi
lpadmin -p "$queue" -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null ||
  fail "no PDF queue could be added"

# cups-pdf writes into the PDF folder of the job's owner.
out="$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"
mkdir -p "$out"
before=$(ls "$out" | wc -l)
env -u DOS_PRINTER LPDEST="$queue" "$build/tools/vokabel/vokabel" test --bloecke 1-3 --richtung gemischt \
  --paare 30 --varianten 3 --titel "Drucktest über die Warteschlange" --seed 7 "$build/out/VOKABEL.DAT" ||
  fail "vokabel test failed"
for _ in $(seq 300); do
  [ "$(ls "$out" | wc -l)" -gt "$before" ] && break
  sleep 0.1
done
pdf=$(ls -t "$out"/*.pdf 2>/dev/null | head -1)
[ "$(ls "$out" | wc -l)" -eq $((before + 1)) ] || fail "expected one new PDF in $out (one job)"
sleep 1  # the backend may still be writing it
info=$(pdfinfo "$pdf") || fail "$pdf is no PDF"
grep -q "^Pages: *6$" <<<"$info" || fail "$pdf: $(grep Pages <<<"$info"), expected 6 (3 sheets, 3 keys)"
grep -q "^Page size: *595 x 842" <<<"$info" || fail "$pdf: not A4: $(grep 'Page size' <<<"$info")"
echo "ok: $pdf, 6 A4 pages in one job"
