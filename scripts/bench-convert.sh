#!/bin/bash
# Times the batch conversions on large generated inputs against meshio's
# read + write of the same files (python3-meshio, optional): -S on a mesh of
# about 1.2 million tetrahedra, -s and -o on a surface of 1 million triangles
# as OFF, PLY and Medit; meshio always writes the elements the conversion
# writes. Best of 3 runs, with peak memory. A benchmark, not a test: it prints
# a table, and stops at the first run of either side that fails.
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

# Best of 3: "seconds peak-KiB" of the fastest run. A run that fails, that
# leaves its output file missing or empty, or (meshio) that warns about what
# it skips, stops the whole benchmark: a failed run must never be timed.
best() {  # output file, command...
  local want=$1 out="" t; shift
  for r in 1 2 3; do
    rm -f convert.sg surf.node surf.smesh ply.off medit.off out.* 2>/dev/null || true
    if ! /usr/bin/time -o time.txt -f "%e %M" "$@" >run.log 2>&1 || [ ! -s "$want" ] ||
       grep -qi 'warning' run.log; then
      echo "stopped: '$*' failed or wrote no $want; its messages:" >&2
      tail -5 run.log >&2
      exit 1
    fi
    t=$(tail -1 time.txt)
    if [ -z "$out" ] || awk -v a="$t" -v b="$out" 'BEGIN{split(a,x," ");split(b,y," ");exit !(x[1]<y[1])}'; then out=$t; fi
  done
  echo "$out"
}
# meshio's read and write; the element count of what it wrote is checked
# after the last timed run (the check is not timed).
echo 'import meshio, sys; meshio.write(sys.argv[2], meshio.read(sys.argv[1]))' > mio.py
echo 'import meshio, sys; m = meshio.read(sys.argv[1]); n = sum(len(c.data) for c in m.cells if c.type == sys.argv[2]); sys.exit(0 if n == int(sys.argv[3]) else "%s holds %d %s, not %s" % (sys.argv[1], n, sys.argv[2], sys.argv[3]))' > count.py

printf "%-22s %9s %9s %9s %9s %7s %7s\n" conversion vixmoor_s meshio_s vix_MiB mio_MiB speed mem
row() {  # name, our output, vixmoor args..., --, peer's cell type, count, meshio in, out
  local name=$1 ours=$2; shift 2
  local vargs=()
  while [ "$1" != "--" ]; do vargs+=("$1"); shift; done; shift
  local type=$1 count=$2 min=$3 mout=$4
  local v m="- -"
  v=$(best "$ours" "$V" "${vargs[@]}")
  if [ $havemeshio = 1 ]; then
    m=$(best "$mout" $PY mio.py "$min" "$mout")
    $PY count.py "$mout" "$type" "$count" || exit 1
  fi
  awk -v n="$name" -v v="$v" -v m="$m" 'BEGIN{split(v,a," ");split(m,b," ");
    sp = (b[1] > 0 && a[1] > 0) ? sprintf("%.1fx", b[1]/a[1]) : "-";
    me = (b[2] > 0) ? sprintf("%.2fx", a[2]/b[2]) : "-";
    printf "%-22s %9s %9s %9.0f %9.0f %7s %7s\n", n, a[1], b[1], a[2]/1024, b[2]/1024, sp, me}'
}
# meshio writes the same elements as the conversion, in a format of its
# that holds them (chosen by the suffix): tetrahedra as .node/.ele for -S,
# triangles as Medit for -s and as OFF for -o.
row "-S .ele (1.23M tet)" convert.sg -S vol.ele -- tetra 1232274 vol.node out.node
row "-s .off (1M tri)" surf.smesh -s surf.off -- triangle 1000000 surf.off out.mesh
row "-o .ply (1M tri)" ply.off -o ply.ply -- triangle 1000000 ply.ply out.off
row "-o .mesh (1M tri)" medit.off -o medit.mesh -- triangle 1000000 medit.mesh out.off
