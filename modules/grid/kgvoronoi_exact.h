// The Voronoi factors of one triangle or tetrahedron as exact quotients of
// the corner coordinates, each rounded once: the evaluation of the careful
// routines for flat cells, where every rounded formula loses its digits.
#ifndef GRID_KGVORONOI_EXACT_H
#define GRID_KGVORONOI_EXACT_H

// E[i] for the edge opposite node i, N[k] the share of node k, both for the
// positive orientation; *A the signed area (positive counter-clockwise).
// A triangle whose corners lie on one line gives non-finite E and N.
void kgExactTriangle(double const P[3][2], double E[3], double N[3], double* A);

// E[i] for the edge (en[i][0], en[i][1]), N[k], *V: all with the sign of
// the volume. False, with nothing written, when the four points lie in one
// plane.
bool kgExactTetrahedron(double const P[4][3], int const en[6][2], double E[6], double N[4], double* V);

#endif
