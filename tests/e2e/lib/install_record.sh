# Sourced by the scripts that run `cmake --install` on the user's build tree.
# The install writes CMake's manifest and the record the uninstall works
# from; both belong to the user's own last install and are put back.
# keep_install_record BUILD WORK saves them into WORK; put_back_install_record
# restores them (or removes what this run made).
install_record_files() { printf '%s\n' "$1/install_manifest.txt" "$1/lexikant_installed_files.txt"; }
keep_install_record() {
  local f
  while read -r f; do [ -e "$f" ] && cp -p "$f" "$2/${f##*/}.saved"; done < <(install_record_files "$1")
  return 0
}
put_back_install_record() {
  local f
  while read -r f; do
    if [ -e "$2/${f##*/}.saved" ]; then cp -p "$2/${f##*/}.saved" "$f"; else rm -f "$f"; fi
  done < <(install_record_files "$1")
}

# stage_install BUILD: the scripts that try the installed commands install the
# build into $work/stage under /usr (work, stage set here), and take
# everything back when they end, the user's own install record included.
stage_install() {
  work=$(mktemp -d)
  staged_build=$1
  keep_install_record "$staged_build" "$work"
  trap 'stop_tmux; put_back_install_record "$staged_build" "$work"; chmod -R u+w "$work"; rm -rf "$work"' EXIT
  stage="$work/stage"
  DESTDIR="$stage" cmake --install "$1" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "the install failed"; }
}
