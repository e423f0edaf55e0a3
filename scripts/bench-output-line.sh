#!/bin/bash
# Times one long output line written in 100-byte pieces (io.write) at 1, 10
# and 40 MB, in the program and in ldf, and prints for each size the seconds
# of both (the best of three runs, start-up included), the program over ldf,
# the line's own seconds (a run less a run of an empty script) and, from
# those, the exponent of growth of each (log of the 40 MB / 1 MB ratio over
# log 40: 1 for a cost linear in the line's length, 2 for a square one).
# A benchmark, not a test.
#   scripts/bench-output-line.sh [build dir]
# (default: build; a relative build dir is taken from the source root)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
[[ $build = /* ]] || build="$root/$build"
V="$build/bin/vixmoor"
L="$build/bin/ldf"
for p in "$V" "$L"; do [ -x "$p" ] || { echo "no program at $p (build it first)" >&2; exit 1; }; done
work=$(mktemp -d /tmp/bench-output-line.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The best wall seconds of three runs of a command, its output thrown away.
best_of_three() {
  local best="" t0 t1 t
  for _ in 1 2 3; do
    t0=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s.%N)
    t=$(echo "$t1 - $t0" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
  done
  echo "$best"
}

: >empty.lua
echo "0 $(best_of_three "$V" empty.lua) $(best_of_three "$L" empty.lua)" >>results
for mb in 1 10 40; do
  printf 'local s = string.rep("x", 100)\nfor i = 1, %d * 10000 do io.write(s) end\nio.write("\\n")\n' "$mb" >"line_$mb.lua"
  echo "$mb $(best_of_three "$V" "line_$mb.lua") $(best_of_three "$L" "line_$mb.lua")" >>results
done
awk '
  NR == 1 { v0 = $2; l0 = $3; next }
  { n++; mb[n] = $1; v[n] = $2; l[n] = $3 }
  END {
    printf "%8s %12s %12s %12s %14s %14s\n", "line MB", "program s", "ldf s", "program/ldf", "program line s", "ldf line s"
    for (i = 1; i <= n; i++)
      printf "%8d %12.3f %12.3f %12.2f %14.3f %14.3f\n", mb[i], v[i], l[i], v[i] / l[i], net(v[i], v0), net(l[i], l0)
    printf "growth exponent of the line 1 -> 40 MB: program %.2f, ldf %.2f\n",
      log(net(v[n], v0) / net(v[1], v0)) / log(40), log(net(l[n], l0) / net(l[1], l0)) / log(40)
  }
  # A line too short to measure counts as a millisecond.
  function net(t, t0) { return t - t0 > 0.001 ? t - t0 : 0.001 }' results
