#!/usr/bin/env bash
# Builds Vixmoor and shows a file in its viewer (the sample cube when no
# argument is given):
#   scripts/run.sh [vixmoor arguments...]
# With a display the program simply runs. Without one it runs under a
# virtual X server with a fresh settings directory, waits for the window
# titled after the file, waits until the window has drawn (the screen is no
# longer one colour; at most 60 s), saves the screen to build/screenshot.png
# and ends the program; the status is 0 only when the window appeared and
# drew. Sourced, the script only defines its functions.

# The whole screen into the picture $1.
grab_screen() {
  import -window root "$1"
}

# Saves the screen to $1 every half second until the picture is not one
# colour, for at most $2 seconds (60). A mapped window may draw its first
# frame much later on a loaded machine: until then the screen is uniform.
# Fails, saying so, when no picture ever showed a drawing.
wait_drawn() {
  local shot="$1" limit="${2:-60}" start=$SECONDS colours
  while :; do
    if grab_screen "$shot" 2>/dev/null && [ -s "$shot" ]; then
      colours="$(identify -format '%k' "$shot" 2>/dev/null || echo 0)"
      if [ "${colours:-0}" -gt 1 ] 2>/dev/null; then
        return 0
      fi
    fi
    if [ $((SECONDS - start)) -ge "$limit" ]; then
      echo "run.sh: the window did not draw within $limit s (the screenshot $shot is one colour)" >&2
      return 1
    fi
    sleep 0.5
  done
}

main() {
  set -euo pipefail
  cd "$(dirname "${BASH_SOURCE[0]}")/.."

  scripts/install-deps.sh

  source scripts/ccache-env.sh

  cmake -S . -B build -G Ninja
  cmake --build build -j "$(nproc)" --target vixmoor

  if [ -n "${DISPLAY:-}" ]; then
    exec build/bin/vixmoor "${@:-build/samples/cube.poly}"
  fi

  local args=("${@:-build/samples/cube.poly}")
  # The viewer is titled after the last name on the command line.
  local name="" a
  for a in "${args[@]}"; do
    case "$a" in -*) ;; *) name="$a" ;; esac
  done
  local title="Vixmoor"
  [ -n "$name" ] && title="Vixmoor - $name"
  # xdotool takes a regular expression: the title is matched literally.
  local pattern
  pattern="^$(printf '%s' "$title" | sed 's/[][\.*^$+?(){}|/]/\\&/g')\$"

  config="$(mktemp -d)"
  trap 'rm -rf "$config"' EXIT
  local shot="build/screenshot.png"
  rm -f "$shot"

  # The virtual server's shell takes the wait from this script (sourced: it
  # only defines the functions).
  XDG_CONFIG_HOME="$config" PATTERN="$pattern" SHOT="$shot" RUN_SH="scripts/run.sh" \
    scripts/with-xvfb.sh -s "-screen 0 1280x1024x24" bash -c '
      source "$RUN_SH"
      build/bin/vixmoor "$@" &
      pid=$!
      status=1
      if timeout 60 xdotool search --sync --name "$PATTERN" >/dev/null; then
        if wait_drawn "$SHOT" 60; then
          status=0
        fi
      else
        echo "run.sh: no window titled as expected appeared" >&2
      fi
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      exit "$status"' run "${args[@]}"
  echo "screenshot: $shot"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  main "$@"
fi
