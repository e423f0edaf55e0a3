#!/usr/bin/python3
"""Reference timings for the derived items of grid_bench on the same boxes:
the unique edges and faces of the tetrahedra (np.unique of the sorted corner
pairs and triples, as rows) and the outward unit normals of the faces of
one cell, in ns per cell of wall and of process time. Needs python3-numpy
(optional)."""
import time

import numpy as np

from box_cells import box, coordinates

PAIRS = [[2, 3], [1, 3], [1, 2], [0, 3], [0, 2], [0, 1]]
TRIPLES = [[3, 2, 1], [3, 0, 2], [3, 1, 0], [0, 1, 2]]


def edges(cells):
    pairs = np.sort(cells[:, PAIRS].reshape(-1, 2), axis=1)
    return np.unique(pairs, axis=0, return_inverse=True)


def faces(cells):
    triples = np.sort(cells[:, TRIPLES].reshape(-1, 3), axis=1)
    return np.unique(triples, axis=0, return_index=True, return_inverse=True, return_counts=True)


def normals(cells, x):
    # The faces of one cell, their cell, the normal turned away from it.
    tri = cells[:, TRIPLES].reshape(-1, 3)
    _, first, _, count = np.unique(np.sort(tri, axis=1), axis=0, return_index=True, return_inverse=True,
                                   return_counts=True)
    at = first[count == 1]
    t = tri[at]
    p = x[t]
    n = np.cross(p[:, 1] - p[:, 0], p[:, 2] - p[:, 0])
    n /= np.linalg.norm(n, axis=1)[:, None]
    away = p.mean(axis=1) - x[cells[at // 4]].mean(axis=1)
    n[np.einsum("ij,ij->i", n, away) < 0] *= -1
    return n


def best(f, clock, repeat=3):
    t = []
    for _ in range(repeat):
        s = clock()
        f()
        t.append(clock() - s)
    return min(t)


for k in (26, 55):
    cells, nodes = box(k)
    x = coordinates(k)
    n = len(cells)
    for name, clock in (("wall", time.perf_counter), ("cpu", time.process_time)):
        te = best(lambda: edges(cells), clock)
        tf = best(lambda: faces(cells), clock)
        tn = best(lambda: normals(cells, x), clock)
        print(f"cells={n} {name}: edges {te / n * 1e9:.1f} ns/cell  faces {tf / n * 1e9:.1f} ns/cell  "
              f"normals {tn / n * 1e9:.1f} ns/cell")
