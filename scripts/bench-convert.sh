#!/bin/bash
# Times the batch conversions on large generated inputs against meshio's
# read + write of the same files (python3-meshio, optional): -S on a mesh of
# about 1.2 million tetrahedra, -s and -o on a surface of 1 million triangles
# as OFF, PLY and Medit. Best of 3 runs, with peak memory. A benchmark, not a
# test: it prints a table and checks nothing.
#   scripts/bench-convert.sh [build dir]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
V="$root/${1:-build}/bin/vixmoor"
PY=/usr/bin/python3
[ -x "$V" ] || { echo "no program at $V (build it first)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (package time)" >&2; exit 1; }
havemeshio=0
$PY -c 'import meshio' 2>/dev/null && havemeshio=1
work=$(mktemp -d /tmp/bench-convert.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The inputs: a cube of 59^3 cells, 6 tetrahedra each; a grid surface of
# 500 x 1000 squares, 2 triangles each.
$PY - <<'PYEOF'
import numpy as np
n = 59
g = np.arange(n + 1)
x, y, z = np.meshgrid(g, g, g, indexing="ij")
pts = np.column_stack([x.ravel(), y.ravel(), z.ravel()]) * 0.1 + 1e-3
idx = lambda i, j, k: (i * (n + 1) + j) * (n + 1) + k
i, j, k = [a.ravel() for a in np.meshgrid(np.arange(n), np.arange(n), np.arange(n), indexing="ij")]
c = [idx(i + (b >> 2 & 1), j + (b >> 1 & 1), k + (b & 1)) for b in range(8)]
kuhn = [(1, 3, 7), (1, 5, 7), (2, 3, 7), (2, 6, 7), (4, 5, 7), (4, 6, 7)]
tets = np.vstack([np.column_stack([c[0], c[a], c[b], c[d]]) for a, b, d in kuhn]) + 1
with open("vol.node", "w") as f:
    f.write("%d 3 0 0\n" % len(pts))
    np.savetxt(f, np.column_stack([np.arange(1, len(pts) + 1), pts]), fmt="%d %.17g %.17g %.17g")
with open("vol.ele", "w") as f:
    f.write("%d 4 0\n" % len(tets))
    np.savetxt(f, np.column_stack([np.arange(1, len(tets) + 1), tets]), fmt="%d")
nx, ny = 500, 1000
u, v = np.meshgrid(np.arange(nx + 1), np.arange(ny + 1), indexing="ij")
sp = np.column_stack([u.ravel() * 0.01, v.ravel() * 0.01, np.sin(u.ravel() * 0.05) * np.cos(v.ravel() * 0.03)])
s = lambda a, b: a * (ny + 1) + b
a, b = [q.ravel() for q in np.meshgrid(np.arange(nx), np.arange(ny), indexing="ij")]
tri = np.vstack([np.column_stack([s(a, b), s(a + 1, b), s(a + 1, b + 1)]),
                 np.column_stack([s(a, b), s(a + 1, b + 1), s(a, b + 1)])])
with open("surf.off", "w") as f:
    f.write("OFF\n%d %d 0\n" % (len(sp), len(tri)))
    np.savetxt(f, sp, fmt="%.17g")
    np.savetxt(f, np.column_stack([np.full(len(tri), 3), tri]), fmt="%d")
with open("ply.ply", "w") as f:
    f.write("ply\nformat ascii 1.0\nelement vertex %d\nproperty float x\nproperty float y\n"
            "property float z\nelement face %d\nproperty list uchar int vertex_indices\nend_header\n"
            % (len(sp), len(tri)))
    np.savetxt(f, sp, fmt="%.17g")
    np.savetxt(f, np.column_stack([np.full(len(tri), 3), tri]), fmt="%d")
with open("medit.mesh", "w") as f:
    f.write("MeshVersionFormatted 1\nDimension 3\nVertices\n%d\n" % len(sp))
    np.savetxt(f, np.column_stack([sp, np.zeros(len(sp))]), fmt="%.17g %.17g %.17g %d")
    f.write("Triangles\n%d\n" % len(tri))
    np.savetxt(f, np.column_stack([tri + 1, np.zeros(len(tri))]), fmt="%d")
    f.write("End\n")
PYEOF

# Best of 3: "seconds peak-KiB" of the fastest run.
best() {
  local out="" t
  for r in 1 2 3; do
    rm -f convert.sg surf.node surf.smesh ply.off medit.off out.* 2>/dev/null || true
    /usr/bin/time -o time.txt -f "%e %M" "$@" >/dev/null 2>&1 || true
    t=$(tail -1 time.txt)
    if [ -z "$out" ] || awk -v a="$t" -v b="$out" 'BEGIN{split(a,x," ");split(b,y," ");exit !(x[1]<y[1])}'; then out=$t; fi
  done
  echo "$out"
}
echo 'import meshio, sys; meshio.write(sys.argv[2], meshio.read(sys.argv[1]))' > mio.py

printf "%-22s %9s %9s %9s %9s %7s %7s\n" conversion vixmoor_s meshio_s vix_MiB mio_MiB speed mem
row() {  # name, vixmoor args..., --, meshio args...
  local name=$1; shift
  local vargs=() margs=()
  while [ "$1" != "--" ]; do vargs+=("$1"); shift; done; shift
  margs=("$@")
  local v m="- -"
  v=$(best "$V" "${vargs[@]}")
  [ $havemeshio = 1 ] && m=$(best $PY mio.py "${margs[@]}")
  awk -v n="$name" -v v="$v" -v m="$m" 'BEGIN{split(v,a," ");split(m,b," ");
    sp = (b[1] > 0 && a[1] > 0) ? sprintf("%.1fx", b[1]/a[1]) : "-";
    me = (b[2] > 0) ? sprintf("%.2fx", a[2]/b[2]) : "-";
    printf "%-22s %9s %9s %9.0f %9.0f %7s %7s\n", n, a[1], b[1], a[2]/1024, b[2]/1024, sp, me}'
}
# meshio writes the nearest text format it has, chosen by the suffix:
# .node/.ele for -S and -s.
row "-S .ele (1.23M tet)" -S vol.ele -- vol.node out.node
row "-s .off (1M tri)" -s surf.off -- surf.off out.node
row "-o .ply (1M tri)" -o ply.ply -- ply.ply out.off
row "-o .mesh (1M tri)" -o medit.mesh -- medit.mesh out.off
