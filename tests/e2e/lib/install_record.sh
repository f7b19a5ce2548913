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
