#!/usr/bin/python3
"""Reference timings for grid_bench: the same boxes (six tetrahedra per cube)
as a sparse cell-by-node matrix A; the transpose (A.T as CSR) and the pattern
of A.T @ A, in ns per cell of wall and of process time. Needs python3-scipy (optional)."""
import time

import numpy as np
import scipy.sparse as sp

from box_cells import box


def best(f, clock, repeat=5):
    t = []
    for _ in range(repeat):
        s = clock()
        f()
        t.append(clock() - s)
    return min(t)


for k in (26, 55):
    cells, nodes = box(k)
    n = len(cells)
    A = sp.csr_matrix((np.ones(cells.size, dtype=np.int8), cells.ravel(), np.arange(0, cells.size + 1, 4)),
                      shape=(n, nodes))
    for name, clock in (("wall", time.perf_counter), ("cpu", time.process_time)):
        tt = best(lambda: A.T.tocsr(), clock)
        tp = best(lambda: (A.T @ A), clock)
        print(f"cells={n} {name}: transpose {tt / n * 1e9:.1f} ns/cell  A.T@A {tp / n * 1e9:.1f} ns/cell")
