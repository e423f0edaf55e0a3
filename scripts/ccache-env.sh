# The compiler cache set-up that scripts/test.sh and scripts/run.sh share;
# sourced from the tree's root.
#
# The user's own cache directory when there is a writable one, so that every
# checkout and every fresh clone on this machine (continuous integration
# included) reuses earlier compiles; otherwise the work tree (HOME may be
# unset or read-only). Never a shared /tmp path. Paths are rewritten
# relative to the tree, so a checkout at another place hits the same entries.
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
# The tests read a precompiled header (cmake/Vixmoor.cmake): the cache
# serves their sources only when it may hash that header's contents, which
# is built just before them, instead of refusing it as too new.
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
