#!/usr/bin/env bash
# Fails when a C++ source or header of the checkout (tracked, or new and not
# ignored) is not laid out as .clang-format says, naming the files; ends with
# 77 (skipped) when there is no clang-format or no git checkout to say which
# files belong to the tree.
# Usage: check_format.sh SOURCE_DIR [CLANG_FORMAT]
set -u
source_dir=${1:?source directory}
clang_format=${2:-clang-format}
command -v "$clang_format" >/dev/null || { echo "skipped: clang-format is not installed"; exit 77; }
command -v git >/dev/null && git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
  { echo "skipped: $source_dir is no git checkout, so the tracked files are unknown"; exit 77; }

cd "$source_dir" || exit 1
# New files count too: a source is checked before its first commit.
mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || { echo "no sources found"; exit 1; }
present=()
for file in "${files[@]}"; do [ -f "$file" ] && present+=("$file"); done  # a deletion not yet in git
# One run over all files; each complaint starts with "file:line:col: error".
report=$("$clang_format" --dry-run --Werror "${present[@]}" 2>&1)
if [ $? != 0 ]; then
  echo "Not formatted (run: clang-format -i FILE):"
  printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error.*/  \1/p' | sort -u
  printf '%s\n' "$report" | grep -q ': error' || printf '%s\n' "$report"
  exit 1
fi
echo "All ${#present[@]} sources are formatted"
