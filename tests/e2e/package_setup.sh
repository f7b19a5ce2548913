#!/usr/bin/env bash
# The package script asks apt-get for exactly the missing packages, refreshes
# the index only when it lacks them, goes through sudo when not root, and
# without apt-get or sudo names what is needed and stops. apt-get, apt-cache,
# sudo and id are stand-ins that log their calls; cmake and tmux are hidden.
# Usage: package_setup.sh BUILD_DIR (unused)
set -u
script=$(cd "$(dirname "$0")/../.." && pwd)/cmake/ensure_packages.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A PATH like the host's without cmake and tmux, with stand-ins as asked.
mkdir "$work/bin"
# A name already linked from an earlier directory is refused, as PATH would.
for dir in /usr/local/bin /usr/bin /bin; do ln -s "$dir"/* "$work/bin/" 2>/dev/null; done
setup() {  # uid, then the stand-ins to provide: apt sudo
  (cd "$work/bin" && rm -f cmake tmux apt-get apt-cache sudo id)
  : >"$work/calls"
  printf '#!/bin/sh\n[ "$1" = -u ] && echo %s && exit 0\nexec /usr/bin/id "$@"\n' "$1" >"$work/bin/id"
  shift
  for tool in "$@"; do
    case $tool in
      apt)
        # An index that knows nothing until apt-get update ran once.
        printf '#!/bin/sh\n[ -e %s/updated ] || exit 100\n' "$work" >"$work/bin/apt-cache"
        cat >"$work/bin/apt-get" <<APT
#!/bin/sh
echo "apt-get \$*" >>"$work/calls"
[ "\$3" = update ] && touch "$work/updated"
for p in "\$@"; do
  case \$p in cmake) ln -sf /usr/bin/cmake "$work/bin/cmake" ;; tmux) ln -sf /usr/bin/tmux "$work/bin/tmux" ;; esac
done
exit 0
APT
        ;;
      sudo)
        printf '#!/bin/sh\necho "sudo $1" >>%s/calls\nexec "$@"\n' "$work" >"$work/bin/sudo" ;;
    esac
  done
  for f in id apt-get apt-cache sudo; do [ -f "$work/bin/$f" ] && chmod +x "$work/bin/$f"; done
  rm -f "$work/updated"
}
run() { PATH="$work/bin" sh "$script" "$@" >"$work/out" 2>&1; status=$?; }
calls() { cat "$work/calls"; }

benchmark=""
[ -f /usr/include/benchmark/benchmark.h ] || [ -f /usr/local/include/benchmark/benchmark.h ] || benchmark=" libbenchmark-dev"

setup 0 apt
run build
[ $status = 0 ] || fail "root, build: status $status: $(cat "$work/out")"
[ "$(calls)" = "apt-get -q -y update
apt-get -q -y install --no-install-recommends cmake" ] || fail "root, build: apt-get calls: $(calls)"
grep -q "^Installing cmake to build the programs\.$" "$work/out" || fail "root, build: said $(cat "$work/out")"

setup 0 apt
touch "$work/updated"   # an index that knows the packages is not refreshed
run build
[ "$(calls)" = "apt-get -q -y install --no-install-recommends cmake" ] || fail "known index: calls: $(calls)"

setup 1000 apt sudo
run test
[ $status = 0 ] || fail "user, test: status $status: $(cat "$work/out")"
[ "$(calls)" = "sudo env
apt-get -q -y update
sudo env
apt-get -q -y install --no-install-recommends cmake tmux$benchmark" ] || fail "user, test: calls: $(calls)"
run test
[ $status = 0 ] && [ "$(calls | wc -l)" = 4 ] || fail "nothing missing: apt-get was called again: $(calls)"

setup 1000 apt
run build
[ $status = 1 ] || fail "user without sudo: status $status"
grep -q "cmake" "$work/out" && [ -z "$(calls)" ] || fail "user without sudo: said $(cat "$work/out"), called $(calls)"

setup 0
run test
[ $status = 1 ] || fail "no apt-get: status $status"
grep -q "needs cmake tmux$benchmark .*no apt-get" "$work/out" || fail "no apt-get: said $(cat "$work/out")"

[ $failures = 0 ] && echo "package setup: all cases"
exit $((failures > 0))
