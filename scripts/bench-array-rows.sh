#!/bin/bash
# Times what scripts do most with a mesh's arrays: an element read and
# written through a kept row (r[k], r[k] = v), a row made (P[i]), and one
# tetrahedron's visit as a statistics script makes it (a cell's row, its
# four point rows and their sixteen elements), on arrays of the size of a
# 300k-tetrahedron mesh made with the array commands alone. Prints the
# microseconds of one access (the best of three runs, an empty loop's time
# taken off) and, given a second program, its figures too and the ratio of
# that program's time over this build's. A benchmark, not a test.
#   scripts/bench-array-rows.sh [build dir] [reference program]
# (default: build; a relative build dir is taken from the source root; the
# reference is a vixmoor binary, for example a build of another revision)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
[[ $build = /* ]] || build="$root/$build"
V="$build/bin/vixmoor"
R=${2:-}
for p in "$V" ${R:+"$R"}; do [ -x "$p" ] || { echo "no program at $p (build it first)" >&2; exit 1; }; done
work=$(mktemp -d /tmp/bench-array-rows.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

cat >rows.lua <<'EOF'
local m = mbase
local np, nc, n = 57365, 304449, 300000
local P, C = m.da2Create(np, 3), m.ia2Create(nc, 4)
for i = 1, np do for k = 1, 3 do m.da2Set(P, i, k, i + k / 4) end end
for i = 1, nc do for k = 1, 4 do m.ia2Set(C, i, k, (i * 7 + k * 13) % np + 1) end end
-- The best seconds of three runs of f, an empty loop's taken off.
local function best(f)
  local b = math.huge
  for _ = 1, 3 do
    collectgarbage("collect")
    local t0 = os.clock()
    f()
    b = math.min(b, os.clock() - t0)
  end
  return b
end
local empty = best(function() for i = 1, n do end end)
local function report(name, per, f) print(string.format("%s %.4f", name, (best(f) - empty) / (n * per) * 1e6)) end
local r, s = P[2], 0
report("element_read", 1, function() for i = 1, n do s = s + r[2] end end)
report("element_write", 1, function() for i = 1, n do r[3] = i end end)
report("row", 1, function() for i = 1, n do local q = P[i % np + 1] end end)
report("tetrahedron_visit", 21, function()
  for i = 1, n do
    local c = C[i]
    for k = 1, 4 do local q = P[c[k]] s = s + q[1] + q[2] + q[3] end
  end
end)
EOF

"$V" rows.lua >this
if [ -n "$R" ]; then "$R" rows.lua >ref; fi
awk -v ref="${R:+ref}" '
  FILENAME == "this" { this[$1] = $2; order[++n] = $1; next }
  { other[$1] = $2 }
  END {
    if (ref == "") {
      printf "%-18s %14s\n", "access", "us per access"
      for (i = 1; i <= n; i++) printf "%-18s %14.4f\n", order[i], this[order[i]]
      exit
    }
    printf "%-18s %14s %14s %16s\n", "access", "this us", "reference us", "reference/this"
    for (i = 1; i <= n; i++) {
      k = order[i]
      printf "%-18s %14.4f %14.4f %16.2f\n", k, this[k], other[k], (this[k] > 0 ? other[k] / this[k] : 0)
    }
  }' this ${R:+ref}
