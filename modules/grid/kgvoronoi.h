// Voronoi factors of one triangle or one tetrahedron computed from
// circumcentres, with the calling convention of the numerical routines: C
// linkage, every argument by address, arrays numbered from 1 (element k of
// an array a is a[k-1]; no pointer before an array is ever formed).
#ifndef GRID_KGVORONOI_H
#define GRID_KGVORONOI_H

extern "C" {
// Node nodes(1) is the origin; coefficients in the order of edges opposite
// nodes 1, 2, 3; area signed (positive counter-clockwise).
void kg_fvm2triangle_(double* coord, int* nodes, double* area, double* share, double* coef);
// X(3), Y(3) -> E(3), N(3), A (signed), info = number of obtuse corners.
void kg_triangle_voronoi_(double* X, double* Y, double* E, double* N, double* A, int* info);
// Results for the positive orientation; coefficients in the cell-type edge
// order. Four points in one plane get volume, shares and coefficients 0;
// flat cells short of that get finite values, exact to a few roundings.
void kg_fvm3tetrahedron_(double* coord, int* nodes, double* vol, double* share, double* coef);
// X(4), Y(4), Z(4) -> E(6) in the order E1..E6, N(4), V (signed) and info
// (obtuse face corners; -1 for four points in one plane, with V = 0).
void kg_tetrahed_voronoi_(double* X, double* Y, double* Z, double* E, double* N, double* V, int* info);
}

#endif
