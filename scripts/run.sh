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

# The compiler cache as scripts/test.sh sets it up.
user_cache_dir() {
  local base="${XDG_CACHE_HOME:-${HOME:+$HOME/.cache}}"
  [ -n "$base" ] || return 1
  mkdir -p "$base/vixmoor/ccache" 2>/dev/null || return 1
  [ -w "$base/vixmoor/ccache" ] || return 1
  echo "$base/vixmoor/ccache"
}
if [ -z "${CCACHE_DIR:-}" ]; then
  CCACHE_DIR="$(user_cache_dir || echo "$PWD/.cache/ccache")"
fi
export CCACHE_DIR
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
export CCACHE_DEPEND=1
mkdir -p "$CCACHE_DIR" 2>/dev/null || true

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
