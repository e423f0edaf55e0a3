#!/usr/bin/env bash
# Builds Vixmoor and shows a file in its viewer (the sample cube when no
# argument is given):
#   scripts/run.sh [vixmoor arguments...]
# With a display the program simply runs. Without one it runs under a
# virtual X server with a fresh settings directory, waits for the window
# titled after the file, saves the screen to build/screenshot.png and ends
# the program; the status is 0 only when the window appeared and the
# screenshot was written.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

source scripts/ccache-env.sh

cmake -S . -B build -G Ninja
cmake --build build -j "$(nproc)" --target vixmoor

if [ -n "${DISPLAY:-}" ]; then
  exec build/bin/vixmoor "${@:-build/samples/cube.poly}"
fi

args=("${@:-build/samples/cube.poly}")
# The viewer is titled after the last name on the command line.
name=""
for a in "${args[@]}"; do
  case "$a" in -*) ;; *) name="$a" ;; esac
done
title="Vixmoor"
[ -n "$name" ] && title="Vixmoor - $name"
# xdotool takes a regular expression: the title is matched literally.
pattern="^$(printf '%s' "$title" | sed 's/[][\.*^$+?(){}|/]/\\&/g')\$"

config="$(mktemp -d)"
trap 'rm -rf "$config"' EXIT
shot="build/screenshot.png"
rm -f "$shot"

XDG_CONFIG_HOME="$config" PATTERN="$pattern" SHOT="$shot" \
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    build/bin/vixmoor "$@" &
    pid=$!
    status=1
    if timeout 60 xdotool search --sync --name "$PATTERN" >/dev/null; then
      # Let the first frames reach the screen.
      sleep 3
      if import -window root "$SHOT" && [ -s "$SHOT" ]; then
        status=0
      fi
    else
      echo "run.sh: no window titled as expected appeared" >&2
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    exit "$status"' run "${args[@]}"
echo "screenshot: $shot"
