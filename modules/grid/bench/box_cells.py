"""The boxes of grid_bench for the reference scripts: k x k x k unit cubes,
each cut into six tetrahedra around its main diagonal, as a cells x 4 array
of 0-based node numbers, with the coordinates of the nodes."""
import numpy as np


def box(k):
    n1 = k + 1
    i, j, l = np.meshgrid(np.arange(k), np.arange(k), np.arange(k), indexing="ij")
    i, j, l = (a.transpose(2, 1, 0).ravel() for a in (i, j, l))
    paths = [(1, 2), (1, 4), (2, 1), (2, 4), (4, 1), (4, 2)]
    cells = []
    for a, b in paths:
        corners = [0, a, a | b, 7]
        cells.append(np.stack([((l + ((c >> 2) & 1)) * n1 + (j + ((c >> 1) & 1))) * n1 + i + (c & 1)
                               for c in corners], axis=1))
    cells = np.stack(cells, axis=1).reshape(-1, 4)
    return cells, n1 ** 3


def coordinates(k):
    n1 = k + 1
    z, y, x = np.meshgrid(np.arange(n1), np.arange(n1), np.arange(n1), indexing="ij")
    return np.stack([x.ravel(), y.ravel(), z.ravel()], axis=1).astype(float)
