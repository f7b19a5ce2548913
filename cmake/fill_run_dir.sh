#!/bin/sh
# Fills the trainer's working copy from the distribution disk. The vocabulary
# file is the user's own once it exists there, so it is never overwritten.
set -eu
disk=$1
run=$2
mkdir -p "$run"
for f in "$disk"/*; do
  [ -f "$f" ] || continue
  name=$(basename "$f")
  if [ "$name" = VOKABEL.DAT ]; then
    [ -e "$run/$name" ] || cp -p "$f" "$run/$name"
  elif ! cmp -s "$f" "$run/$name"; then
    cp -p "$f" "$run/$name"
  fi
done
