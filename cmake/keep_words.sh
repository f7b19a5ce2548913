#!/bin/sh
# Earlier builds kept the trainer's working copy in BUILD/run. The vocabulary
# there is the user's own, so it moves to RUN before the build tree can be
# deleted; a vocabulary already in RUN is never overwritten.
# Usage: keep_words.sh BUILD RUN
set -eu
old=$1/run/VOKABEL.DAT
run=$2
[ -f "$old" ] || exit 0
mkdir -p "$run"
if [ ! -e "$run/VOKABEL.DAT" ]; then
  mv "$old" "$run/VOKABEL.DAT"
  echo "Moved your vocabulary from $old to $run/VOKABEL.DAT."
elif cmp -s "$old" "$run/VOKABEL.DAT"; then
  rm "$old"
elif [ ! -e "$run/VOKABEL.DAT.from-build" ]; then
  mv "$old" "$run/VOKABEL.DAT.from-build"
  echo "Kept $old as $run/VOKABEL.DAT.from-build, since $run/VOKABEL.DAT is another file."
else
  echo "$old differs from $run/VOKABEL.DAT and $run/VOKABEL.DAT.from-build; move it away yourself, nothing is deleted." >&2
  exit 1
fi
