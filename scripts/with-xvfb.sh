#!/usr/bin/env bash
# Runs a command under a virtual X server of its own:
#   scripts/with-xvfb.sh [-s "server arguments"] command [arguments...]
# The server picks a free display number itself and reports it on a pipe
# (-displayfd), so two runs started together, or beside a viewer on another
# virtual server, never pick the same display, and none can stop another's
# server. Clients authenticate with a cookie known only to this run. The
# command's exit status is returned; the server is stopped afterwards.
# The server never resets when its last client leaves (-noreset): tests that
# connect one child after another would each wait for the reset, about half
# a second a connection, and a client that connects while it resets is
# refused ("Can't open display").
set -euo pipefail

server_args="-screen 0 1280x1024x24"
if [ "${1:-}" = "-s" ]; then
  server_args="$2"
  shift 2
fi
if [ $# -eq 0 ]; then
  echo "usage: with-xvfb.sh [-s \"server arguments\"] command [arguments...]" >&2
  exit 2
fi

dir="$(mktemp -d "${TMPDIR:-/tmp}/with-xvfb.XXXXXX")"
server=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The server reads every cookie in its file, whatever display an entry names.
cookie="$(mcookie)"
touch "$dir/server-auth" "$dir/auth"
xauth -q -f "$dir/server-auth" add :0 . "$cookie"

mkfifo "$dir/displayfd"
# shellcheck disable=SC2086  # the server arguments are words
Xvfb -displayfd 3 -nolisten tcp -noreset -auth "$dir/server-auth" $server_args \
  3>"$dir/displayfd" >"$dir/server.log" 2>&1 &
server=$!

# The number arrives once the server accepts clients; a server that fails
# to start closes the pipe with nothing written.
display=""
if ! read -r -t 60 display <"$dir/displayfd" || [ -z "$display" ]; then
  echo "with-xvfb.sh: the virtual X server did not start:" >&2
  tail -n 5 "$dir/server.log" >&2
  exit 1
fi

export DISPLAY=":$display"
export XAUTHORITY="$dir/auth"
xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"

status=0
"$@" || status=$?
exit "$status"
