#!/usr/bin/env bash
# Where a build's compile time went: the step times of <build>/.ninja_log
# (the last run of each output), summed per target, largest first.
#   scripts/build-times.sh [build directory] [how many targets, 20]
# The sums are compile-seconds: they do not depend on how many jobs ran, and
# little on other load. Steps the compiler cache served count as they took.
set -euo pipefail
log="${1:-build}/.ninja_log"
top="${2:-20}"
[ -r "$log" ] || { echo "build-times.sh: no $log" >&2; exit 2; }
awk -F'\t' -v top="$top" '
  /^#/ { next }
  { last[$4] = ($2 - $1) / 1000 }
  END {
    for (out in last) {
      target = out
      if (match(out, /CMakeFiles\/[^\/]+\.dir\//)) {
        target = substr(out, RSTART + 11, RLENGTH - 16)
      } else {
        sub(/.*\//, "", target)
      }
      sum[target] += last[out]; steps[target]++; total += last[out]; n++
    }
    printf "%.0f compile-seconds in %d steps\n", total, n
    cmd = "sort -k1,1nr | head -n " top
    for (t in sum) printf "%8.1f s %5d steps  %s\n", sum[t], steps[t], t | cmd
    close(cmd)
  }' "$log"
