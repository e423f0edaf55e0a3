// The older cell-type module: a second set of cell-type tables (the newer
// ones with the tetrahedron's edges e3 and e5 exchanged) and factor and
// interpolation functions that handle one cell each, addressed by its grid
// node numbers in the whole coordinate array. The plain-record grid installs
// these functions as its per-item callbacks.
//
// `coord` is addressed 1-based: coordinate j of grid node m (1-based) is
// coord[(m-1)*D + j], D the type's space dimension; `nodes` lists the cell's
// node numbers in local order from entry 0.
#ifndef GRID_CELLTYPE_CELLTYPE_H
#define GRID_CELLTYPE_CELLTYPE_H

#include "grid/vcelltype.h"

// Finite-volume factors of one cell: measure receives one number, share one per node and coef one
// per edge in the order of cellenode1 and cellenode2. Check the measure first: for triangles
// without area the other two arrays are not written.
typedef void (*cellFVMFunction)(double* coord, int* nodes, double* measure, double* share,
                                double* coef);
// As above, with grad in addition: for simplices it takes dimension + 1 gradients of D components
// each, node after node, counted from entry 0.
typedef void (*cellFEMFunction)(double* coord, int* nodes, double* measure, double* share,
                                double* coef, double* grad);
// Interpolates the nodal values, given in local node order from entry 0, at one point. Unlike
// coord, point is counted from 0. A null result is allowed and makes the call do nothing.
typedef void (*cellInterFunction)(double* coord, int* nodes, double* point, double* values,
                                  double* result);

// These tables are valid after cellInit or ld_init_celltype; fem_simplex and the tetrahedron
// functions read them, so initialise before calling those.
extern char const* celltypename[VCELL_NTYPES];
extern int celldimension[VCELL_NTYPES];
extern int cellspacedim[VCELL_NTYPES];
extern int cellgriddim[VCELL_NTYPES];
extern int cellcodim[VCELL_NTYPES];
extern int cellnodenumber[VCELL_NTYPES];
extern int celledgenumber[VCELL_NTYPES];
extern int cellsidenumber[VCELL_NTYPES];
// The local numbers of an edge's two end nodes, counted from 0. They fix the order of coef and,
// for the tetrahedron, differ from the newer tables.
extern int cellenode1[VCELL_NTYPES][VCELL_MAXEDGES];
extern int cellenode2[VCELL_NTYPES][VCELL_MAXEDGES];
extern int cellesidel[VCELL_NTYPES][VCELL_MAXEDGES];
extern int cellesider[VCELL_NTYPES][VCELL_MAXEDGES];
extern int cellstype[VCELL_NTYPES][VCELL_MAXSIDES];
extern int cellssize[VCELL_NTYPES][VCELL_MAXSIDES];
extern int cellsnode[VCELL_NTYPES][VCELL_MAXSIDES][VCELL_MAXSIDENODES];
// Edge numbers as listed by each side; for the tetrahedron they are renumbered together with the
// edge tables.
extern int cellsedge[VCELL_NTYPES][VCELL_MAXSIDES][VCELL_MAXEDGES];
extern int cellsside[VCELL_NTYPES][VCELL_MAXSIDES][VCELL_MAXSIDES];
// Null for type numbers without registered functions, so test an entry before calling through it.
extern cellFEMFunction cellmethodfem[VCELL_NTYPES];
extern cellFVMFunction cellmethodfvm[VCELL_NTYPES];
extern cellInterFunction cellmethodint[VCELL_NTYPES];

// Fills the tables on every call; always 1.
int cellInit();
// Runs cellInit once however often it is called; returns 0.
extern "C" int ld_init_celltype();
int ctFind(char const* name);

void FVM0Vertex(double* coord, int* nodes, double* measure, double* share, double* coef);
void FVM1Line(double* coord, int* nodes, double* measure, double* share, double* coef);
void FVM2Line(double* coord, int* nodes, double* measure, double* share, double* coef);
void FVM3Line(double* coord, int* nodes, double* measure, double* share, double* coef);
// The Cyl functions treat the first coordinate as the radius and leave out the factor 2 pi.
// cellInit does not install them, nor the Korr functions; a caller has to choose them explicitly.
void FVM2LineCyl(double* coord, int* nodes, double* measure, double* share, double* coef);
// With an obtuse angle some coefficients, and possibly shares, are negative; FVM2TriangleKorr cuts
// the negative pieces.
void FVM2Triangle(double* coord, int* nodes, double* measure, double* share, double* coef);
void FVM2TriangleKorr(double* coord, int* nodes, double* measure, double* share, double* coef);
void FVM2TriangleCyl(double* coord, int* nodes, double* measure, double* share, double* coef);
void FVM3Triangle(double* coord, int* nodes, double* measure, double* share, double* coef);
// Nodes 1 and 3 must be the neighbours of node 0; node 2 is not read.
void FVM2Rectangular(double* coord, int* nodes, double* measure, double* share, double* coef);
void FVM3Rectangular(double* coord, int* nodes, double* measure, double* share, double* coef);
// Spanned by the edges from node 0 to the nodes 1, 3 and 4; the other nodes are not read.
void FVM3Cube(double* coord, int* nodes, double* measure, double* share, double* coef);
// A flat cell gets zeros in measure, share and coef, unlike a flat triangle. A volume below the
// module's lower bound is reported as that bound.
void FVM3Tetrahedron(double* coord, int* nodes, double* measure, double* share, double* coef);
void FVM3TetrahedronKorr(double* coord, int* nodes, double* measure, double* share, double* coef);

// Writes three gradient components for every vertex type, so grad needs room for three.
void FEM0Vertex(double* coord, int* nodes, double* measure, double* share, double* coef, double* grad);
// For a simplex without extent just the measure 0 is written. Otherwise share and coef are
// products of gradients, not box volumes and interface ratios.
void FEM1Line(double* coord, int* nodes, double* measure, double* share, double* coef, double* grad);
void FEM2Line(double* coord, int* nodes, double* measure, double* share, double* coef, double* grad);
void FEM3Line(double* coord, int* nodes, double* measure, double* share, double* coef, double* grad);
void FEM2Triangle(double* coord, int* nodes, double* measure, double* share, double* coef, double* grad);
void FEM3Triangle(double* coord, int* nodes, double* measure, double* share, double* coef, double* grad);
void FEM3Tetrahedron(double* coord, int* nodes, double* measure, double* share, double* coef,
                     double* grad);
// Writes the measure alone and leaves share, coef and grad as they were, as does FEM3Cube.
void FEM2Rectangular(double* coord, int* nodes, double* measure, double* share, double* coef,
                     double* grad);
void FEM3Rectangular(double* coord, int* nodes, double* measure, double* share, double* coef,
                     double* grad);
void FEM3Cube(double* coord, int* nodes, double* measure, double* share, double* coef, double* grad);

void Inter0Vertex(double* coord, int* nodes, double* point, double* values, double* result);
void Inter1Line(double* coord, int* nodes, double* point, double* values, double* result);
void Inter2Line(double* coord, int* nodes, double* point, double* values, double* result);
void Inter3Line(double* coord, int* nodes, double* point, double* values, double* result);
// Bilinear, provided that the edges P0-P1 and P2-P3 are parallel to an axis.
void Inter2Quadrilateral(double* coord, int* nodes, double* point, double* values, double* result);
void Inter3Quadrilateral(double* coord, int* nodes, double* point, double* values, double* result);
// This function and the three below do not read the point; they return the value of local node 0.
void Inter2Triangle(double* coord, int* nodes, double* point, double* values, double* result);
void Inter3Triangle(double* coord, int* nodes, double* point, double* values, double* result);
void Inter3Tetrahedron(double* coord, int* nodes, double* point, double* values, double* result);
void Inter3Hexahedron(double* coord, int* nodes, double* point, double* values, double* result);

#endif
