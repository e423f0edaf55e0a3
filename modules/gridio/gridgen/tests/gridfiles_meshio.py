"""Peer of the Medit file tests: reads and writes mesh files with meshio and
prints what it found in a plain form the tests parse.

  dump FILE          read FILE, print it
  write2d FILE       write a small plane mesh, print what reads back
  write3d FILE       write a single tetrahedron with its faces, the same
  write3dcells FILE  write two tetrahedra without boundary faces, the same
  time FILE OUT      seconds to read FILE and to write it to OUT

Printed: "points N D", N lines of coordinates; per cell block
"block TYPE N K", N lines of K node numbers (from 1), the medit:ref and the
cell's length, area or volume.
"""
import sys

import meshio
import numpy as np


def measure(x, nodes):
    p = x[nodes]
    if len(nodes) == 2:
        return float(np.linalg.norm(p[1] - p[0]))
    e = p[1:] - p[0]
    if len(nodes) == 3 and x.shape[1] == 2:
        return abs(float(np.linalg.det(e))) / 2
    if len(nodes) == 3:
        return float(np.linalg.norm(np.cross(e[0], e[1]))) / 2
    return abs(float(np.linalg.det(e))) / 6


def dump(path):
    m = meshio.read(path, file_format="medit")
    x = np.asarray(m.points, dtype=float)
    print("points %d %d" % x.shape)
    for p in x:
        print(" ".join("%.17g" % v for v in p))
    refs = m.cell_data.get("medit:ref", [None] * len(m.cells))
    for block, ref in zip(m.cells, refs):
        print("block %s %d %d" % (block.type, len(block.data), block.data.shape[1]))
        for k, c in enumerate(block.data):
            r = int(ref[k]) if ref is not None else 0
            print(" ".join(str(int(v) + 1) for v in c), r, "%.17g" % measure(x, c))


def write(path, points, cells):
    mesh = meshio.Mesh(
        np.array(points, dtype=float),
        [(t, np.array(c) - 1) for t, c, _ in cells],
        point_data={"medit:ref": np.ones(len(points), dtype=int)},
        cell_data={"medit:ref": [np.array(r) for _, _, r in cells]},
    )
    meshio.write(path, mesh, file_format="medit")
    dump(path)


def time_io(path, out):
    import time
    t0 = time.perf_counter()
    m = meshio.read(path, file_format="medit")
    t1 = time.perf_counter()
    meshio.write(out, m, file_format="medit")
    t2 = time.perf_counter()
    print("read %.3f" % (t1 - t0))
    print("write %.3f" % (t2 - t1))


if __name__ == "__main__":
    what, path = sys.argv[1], sys.argv[2]
    if what == "time":
        time_io(path, sys.argv[3])
    elif what == "dump":
        dump(path)
    elif what == "write2d":
        write(path, [[0, 0], [2, 0], [2, 1.5], [0, 1.5]],
              [("triangle", [[1, 2, 3], [1, 3, 4]], [5, 6]),
               ("line", [[1, 2], [2, 3], [3, 4], [4, 1]], [1, 2, 3, 4])])
    elif what == "write3dcells":
        write(path, [[0, 0, 0], [1, 0, 0], [0, 2, 0], [0, 0, 3], [1.0 / 3, 2.0 / 3, 3.0 / 7]],
              [("tetra", [[1, 2, 3, 4], [2, 3, 4, 5]], [7, 8])])
    elif what == "write3d":
        write(path, [[0, 0, 0], [1, 0, 0], [0, 2, 0], [0, 0, 3]],
              [("tetra", [[1, 2, 3, 4]], [7]),
               ("triangle", [[1, 3, 2], [1, 2, 4], [1, 4, 3], [2, 3, 4]], [1, 2, 3, 4])])
