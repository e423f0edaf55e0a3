#!/bin/bash
# Times the model's lookups, measurements and loaders at n, 4n and 16n (a box
# of 12^3 unit cubes in six tetrahedra each at n, a torus of 10,000 triangles
# at n, the 160,000-triangle torus at 16n) and prints for each operation its
# figures at the three sizes, its exponent of growth (log of the 16n/n ratio
# over log 16: 0 for a cost that does not grow, 1 for a linear one) and its
# memory per item at 16n; then load_stl over load_off at each size. Each
# group of operations runs in a process of its own. A benchmark, not a test.
#   scripts/bench-model-scale.sh [build dir] [cubes along an axis at n]
# (default: build, 12; a relative build dir is taken from the source root)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
[[ $build = /* ]] || build="$root/$build"
V="$build/bin/vixmoor"
S="$root/vixmoor2/bench/model_scale_bench.lua"
[ -x "$V" ] || { echo "no program at $V (build it first)" >&2; exit 1; }
export CUBES=${2:-12}
work=$(mktemp -d /tmp/bench-model-scale.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
for size in 1 4 16; do GROUP=make SIZE=$size "$V" "$S" >/dev/null; done
for group in mesh voronoi off stl; do
  for size in 1 4 16; do
    # A loader that refuses its input leaves its figure out ("failed").
    GROUP=$group SIZE=$size "$V" "$S" >out 2>&1 || true
    grep '^R ' out >>results || echo "the $group group failed at size $size: $(grep -m1 -i error out)"
  done
done
awk '
  { key = $4; if (!(key in seen)) { seen[key] = 1; order[++n] = key; kind[key] = $2 }
    t[key, $3] = $5; items[key, $3] = $6; bytes[key, $3] = $7 }
  END {
    printf "%-22s %12s %12s %12s %9s %14s\n", "operation", "n", "4n", "16n", "exponent", "bytes/item@16n"
    for (i = 1; i <= n; i++) {
      k = order[i]
      e = ((k, 1) in t && (k, 16) in t && t[k, 1] > 0) ? sprintf("%.2f", log(t[k, 16] / t[k, 1]) / log(16)) : "-"
      per = (kind[k] != "mesh" || k == "load_mesh") && items[k, 16] > 0 ? sprintf("%.0f", bytes[k, 16] / items[k, 16]) : "-"
      printf "%-22s %12s %12s %12s %9s %14s\n", k, fig(k, 1), fig(k, 4), fig(k, 16), e, per
    }
    printf "load_stl / load_off:  %.2f at n, %.2f at 4n, %.2f at 16n\n",
      t["load_stl", 1] / t["load_off", 1], t["load_stl", 4] / t["load_off", 4], t["load_stl", 16] / t["load_off", 16]
  }
  function fig(k, s) { return ((k, s) in t) ? sprintf("%.4g", t[k, s]) : "failed"
    print "(lookups and measurements: seconds of one call; loaders: seconds of the call)"
  }' results
