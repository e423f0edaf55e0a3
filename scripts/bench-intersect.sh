#!/bin/bash
# Times the self-intersection check (-d) on a large closed surface beside
# the comparison library's exact self-intersection test on the same
# triangles: the surface is the export of a height-map model of the CAD
# program's public test data (160,790 triangles, closed, no crossing), made
# with its exporter (packages openscad, openscad-testing-data; optional).
# Best of 3 runs of each side, then the ratio. A benchmark, not a test.
#   scripts/bench-intersect.sh [build dir] [surface.stl]   (default: build; a
#   relative build dir is taken from the source root)
# A surface given as the second argument is used instead of the export.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
[[ $build = /* ]] || build="$root/$build"
V="$build/bin/vixmoor"
C="$build/bin/intersect_cgal_bench"
[ -x "$V" ] || { echo "no program at $V (build it first)" >&2; exit 1; }
work=$(mktemp -d /tmp/bench-intersect.XXXXXX)
trap 'rm -rf "$work"' EXIT
if [ $# -ge 2 ]; then
  cp "$2" "$work/surface.stl"
else
  scad=/usr/share/openscad/testdata/scad/3D/features/surface-png-image2-tests.scad
  command -v openscad >/dev/null && [ -f "$scad" ] ||
    { echo "openscad and openscad-testing-data are needed to make the surface" >&2; exit 1; }
  # The model reads its image relative to its own folder.
  openscad -o "$work/surface.stl" "$scad" >/dev/null 2>&1
fi
cd "$work"
echo "triangles: $(grep -c 'endfacet' surface.stl)"

# Wall-clock seconds of one command, its output kept in $work/last.
seconds() {
  local t0 t1
  t0=$(date +%s.%N)
  "$@" >last 2>&1 || { cat last >&2; echo "failed: $*" >&2; exit 1; }
  t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }'
}
best() {
  local b="" s
  for _ in 1 2 3; do
    rm -f surface.face
    s=$(seconds "$@")
    if [ -z "$b" ] || awk -v s="$s" -v b="$b" 'BEGIN { exit !(s < b) }'; then b=$s; fi
  done
  echo "$b"
}

d=$(best "$V" -d surface.stl)
echo "vixmoor -d: ${d} s  ($(grep -E 'Intersection seconds|intersecting' last | tr '\n' ' '))"
if [ -x "$C" ]; then
  c=$(best "$C" surface.stl)
  tests=$(sed -n 's/^test seconds //p' last)
  echo "comparison test: ${c} s with reading, ${tests} s the test alone ($(grep intersecting last))"
  awk -v d="$d" -v c="$c" 'BEGIN { printf "ratio -d / comparison (with reading): %.1f\n", d / c }'
else
  echo "no comparison program at $C (it is built where libcgal-dev is installed)"
fi
