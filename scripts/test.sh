#!/usr/bin/env bash
# Sets up this machine, builds Vixmoor and runs its tests.
#   scripts/test.sh              normal build in build/
#   scripts/test.sh --sanitize   AddressSanitizer/UBSan build in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
extra=()
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  extra=(-DVX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
fi

scripts/install-deps.sh

# The compiler cache: the user's own cache directory when there is a
# writable one, so that every checkout and every fresh clone on this
# machine (continuous integration included) reuses earlier compiles;
# otherwise the work tree (HOME may be unset or read-only). Never a shared
# /tmp path. Paths are rewritten relative to the tree, so a checkout at
# another place hits the same entries.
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
# Depend mode takes the header list from the compiler's own -MD output
# instead of running the preprocessor a second time on every miss.
export CCACHE_DEPEND=1
mkdir -p "$CCACHE_DIR" 2>/dev/null || true

jobs=$(nproc)
cmake -S . -B "$build" -G Ninja "${extra[@]}"
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
cd "$build"
# Tests that open windows need an X server; xvfb-run gives them one.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs"
