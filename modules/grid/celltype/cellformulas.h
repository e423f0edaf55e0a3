// The formulas of one cell, written once for every caller: the single-cell
// functions of the older cell-type module and any batch function that walks
// many cells. A cell is given as pointers to its points in local node order,
// each point `dim` coordinates; edge orders come from the caller's edge table
// (the older and the newer tetrahedron tables differ in e3 and e5).
#ifndef GRID_CELLTYPE_CELLFORMULAS_H
#define GRID_CELLTYPE_CELLFORMULAS_H

double cfDist2(double const* a, double const* b, int dim);

// ---- triangles: edge e lies opposite node e --------------------------------
// Squared edge lengths L[e].
void cfTriangleLengths(double const* const P[3], int dim, double L[3]);
// Area from the squared lengths alone (any space dimension).
double cfTriangleAreaL(double const L[3]);
// Voronoi coefficients and node shares of a triangle of area A > 0.
void cfTriangleVoronoi(double const L[3], double A, double share[3], double coef[3]);
// The same with negative interface pieces cut to 0 and rescaled, so that the
// shares still add up to A.
void cfTriangleKorr(double const L[3], double A, double share[3], double coef[3]);

// ---- tetrahedra -------------------------------------------------------------
// det(P1-P0, P2-P0, P3-P0) / 6.
double cfTetraSignedVolume(double const* const P[4]);
// part[i][j]: the volume the interface of edge (i,j) gives each of its two
// nodes' boxes inside the cell, for the volume V used in the denominators.
void cfTetraParts(double const* const P[4], double V, double part[4][4]);
// Negative parts cut to 0, the others scaled so the shares add up to V.
void cfTetraKorrParts(double part[4][4], double V);
// Coefficients in the order of the edge table (e1[e], e2[e]) and node shares.
void cfTetraFactors(double const* const P[4], double const part[4][4], int const e1[6],
                    int const e2[6], double share[4], double coef[6]);

// ---- the meridian plane of a body of revolution (x is the radius) ----------
// Rows 1..3, columns 1..2 of P hold the triangle.
void cfCenter(double P[4][3], double out[2]);
double cfIntegrateROverTriangle(double P[4][3]);
// Measure, shares and coefficients; false (measure 0 written) for a cell
// without area.
bool cfTriangleCyl(double const* const P[3], double* measure, double share[3], double coef[3]);
void cfLineCyl(double const* const P[2], double* measure, double share[2], double* coef);

// ---- box rules: parallelogram or parallelepiped spanned from node 0 --------
void cfRectangular(double const* const P[4], int dim, double* measure, double share[4],
                   double coef[4]);
void cfCube(double const* const P[8], double* measure, double share[8], double coef[12]);
// The measures alone (the finite-element members of these shapes).
double cfRectangularMeasure(double const* const P[4], int dim);
double cfCubeMeasure(double const* const P[8]);

// ---- linear finite elements on a simplex of dimension d ---------------------
// The measure; 0 for a degenerate cell, whose gradients are then not written.
// Otherwise grad[k*dim + j] is component j of the gradient of node k's
// barycentric coordinate.
double cfSimplexGradients(int d, int dim, double const* const* P, double* grad);
// share[k] = measure G_k.G_k, coef[e] = measure G_a.G_b for edge (a,b).
void cfSimplexFEM(int d, int dim, double measure, double const* grad, int nedges, int const* e1,
                  int const* e2, double* share, double* coef);

// ---- interpolation ----------------------------------------------------------
// Linear in the first axis in which A and B differ; their mean when they agree.
double cfInterStep(double const* A, double const* B, double vA, double vB, double const* p, int dim);
// Bilinear on a quadrilateral whose edges P0-P1 and P2-P3 are parallel to an axis.
double cfInterQuadrilateral(double const* const P[4], double const v[4], double const* p, int dim);

#endif
