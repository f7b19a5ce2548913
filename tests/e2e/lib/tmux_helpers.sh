# Sourced by the e2e scripts that drive a program in a real terminal (tmux,
# 80 x 25). The script names its own tmux server in `socket` before it calls
# any of these (so nothing else sees it) and may name the session in
# `session` (e2e by default). A script's own fail() defined after the
# source replaces the one here.
# Kept out of tests/e2e/ itself, where every *.sh is a test of its own.

command -v tmux >/dev/null || { echo "tmux missing"; exit 1; }
session=${session:-e2e}

tmuxc() { tmux -L "$socket" "$@"; }
# Ends with the screen as it was, so a failure shows what the user saw.
fail() { echo "FAIL: $*"; [ -n "${socket:-}" ] && tmuxc capture-pane -p -t "$session" 2>/dev/null; exit 1; }
screen_text() { tmuxc capture-pane -p -t "$session"; }
keys() { tmuxc send-keys -t "$session" "$@"; }
# Waits up to $2 seconds (10 unless given) for a text to appear on the screen.
wait_for() {
  local deadline=$((SECONDS + ${2:-10}))
  while [ $SECONDS -lt $deadline ]; do
    screen_text | grep -qF -- "$1" && return 0
    sleep 0.2
  done
  fail "\"$1\" did not appear"
}
# Waits up to $2 seconds (10 unless given) for a text to leave the screen.
wait_gone() {
  local deadline=$((SECONDS + ${2:-10}))
  while [ $SECONDS -lt $deadline ]; do
    screen_text | grep -qF -- "$1" || return 0
    sleep 0.2
  done
  fail "\"$1\" did not go away"
}
# A plain shell in a new session, so that what a program leaves can be seen;
# the rest of the arguments are further VAR='value' words for its environment.
start_shell() {
  local home=$1; shift
  tmuxc new-session -d -s "$session" -x 80 -y 25 \
    "env -i HOME='$home' $* TERM=xterm-256color PS1='e2e\$ ' bash --norc --noprofile"
  wait_for 'e2e$'
}
# Ends the script's tmux server; the short sleep lets its programs go first.
stop_tmux() { tmuxc kill-server 2>/dev/null; sleep 0.2; }
