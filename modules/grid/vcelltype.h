// Cell-type tables: names, dimensions, counts and the local topology (edges,
// sides, side edges, neighbouring sides) of the cell types, indexed by code
// 1..11 and 13; rows 0, 12 and 14 stay empty. Local numbers are 0-based.
#ifndef GRID_VCELLTYPE_H
#define GRID_VCELLTYPE_H

enum { VCELL_NTYPES = 15, VCELL_MAXEDGES = 12, VCELL_MAXSIDES = 6, VCELL_MAXSIDENODES = 8 };

extern char const* vcelltypename[VCELL_NTYPES];
extern int vcelldimension[VCELL_NTYPES];
extern int vcellspacedim[VCELL_NTYPES];
extern int vcellgriddim[VCELL_NTYPES];
extern int vcellcodim[VCELL_NTYPES];
extern int vcellnodenumber[VCELL_NTYPES];
extern int vcelledgenumber[VCELL_NTYPES];
extern int vcellsidenumber[VCELL_NTYPES];

extern int vcellenode1[VCELL_NTYPES][VCELL_MAXEDGES];
extern int vcellenode2[VCELL_NTYPES][VCELL_MAXEDGES];
extern int vcellesidel[VCELL_NTYPES][VCELL_MAXEDGES];
extern int vcellesider[VCELL_NTYPES][VCELL_MAXEDGES];

extern int vcellstype[VCELL_NTYPES][VCELL_MAXSIDES];
extern int vcellssize[VCELL_NTYPES][VCELL_MAXSIDES];
extern int vcellsnode[VCELL_NTYPES][VCELL_MAXSIDES][VCELL_MAXSIDENODES];
extern int vcellsedge[VCELL_NTYPES][VCELL_MAXSIDES][VCELL_MAXEDGES];
extern int vcellsside[VCELL_NTYPES][VCELL_MAXSIDES][VCELL_MAXSIDES];

// Fills the tables once: 1 the first time, 0 after.
int vCellInit();
extern "C" int ld_init_vcelltype();
// The first code whose name begins with name, ignoring case; 0 for none.
int vctFind(char const* name);
// The same search in another table of names by code (the older module's).
int vctFindIn(char const* const names[VCELL_NTYPES], char const* name);
void dummy();

// ---- per-cell factors of many cells of one type (cell blocks of the
// type's nodes x space dimension doubles, outputs cell after cell) ---------
// A cell of zero measure gets measure, shares, coefficients and gradients 0
// and the batch goes on.
typedef void (*vcellFVMFunction)(int n, double* coord, int* nodes, double* measure, double* share,
                                 double* coef);
typedef void (*vcellFEMFunction)(int n, double* coord, int* nodes, double* measure, double* share,
                                 double* coef, double* grad);
typedef void (*vcellInterFunction)(int n, double* coord, int* nodes, double* point, double* values,
                                   double* result);

void vFVM0Vertex(int n, double* coord, int* nodes, double* measure, double* share, double* coef);
void vFVM1Line(int n, double* coord, int* nodes, double* measure, double* share, double* coef);
void vFVM2Line(int n, double* coord, int* nodes, double* measure, double* share, double* coef);
void vFVM3Line(int n, double* coord, int* nodes, double* measure, double* share, double* coef);
void vFVM2LineCyl(int n, double* coord, int* nodes, double* measure, double* share, double* coef);
void vFVM2Triangle(int n, double* coord, int* nodes, double* measure, double* share, double* coef);
void vFVM2TriangleKorr(int n, double* coord, int* nodes, double* measure, double* share, double* coef);
void vFVM2TriangleCyl(int n, double* coord, int* nodes, double* measure, double* share, double* coef);
void vFVM2TriangleKG(int n, double* coord, int* nodes, double* measure, double* share, double* coef);
void vFVM3Triangle(int n, double* coord, int* nodes, double* measure, double* share, double* coef);
void vFVM2Rectangular(int n, double* coord, int* nodes, double* measure, double* share, double* coef);
void vFVM3Rectangular(int n, double* coord, int* nodes, double* measure, double* share, double* coef);
void vFVM3Cube(int n, double* coord, int* nodes, double* measure, double* share, double* coef);
void vFVM3Tetrahedron(int n, double* coord, int* nodes, double* measure, double* share, double* coef);
void vFVM3TetrahedronKorr(int n, double* coord, int* nodes, double* measure, double* share, double* coef);
void vFVM3TetrahedronKG(int n, double* coord, int* nodes, double* measure, double* share, double* coef);

void vFEM0Vertex(int n, double* coord, int* nodes, double* measure, double* share, double* coef, double* grad);
void vFEM1Line(int n, double* coord, int* nodes, double* measure, double* share, double* coef, double* grad);
void vFEM2Line(int n, double* coord, int* nodes, double* measure, double* share, double* coef, double* grad);
void vFEM3Line(int n, double* coord, int* nodes, double* measure, double* share, double* coef, double* grad);
void vFEM2Triangle(int n, double* coord, int* nodes, double* measure, double* share, double* coef,
                   double* grad);
void vFEM3Triangle(int n, double* coord, int* nodes, double* measure, double* share, double* coef,
                   double* grad);
void vFEM3Tetrahedron(int n, double* coord, int* nodes, double* measure, double* share, double* coef,
                      double* grad);
void vFEM2Rectangular(int n, double* coord, int* nodes, double* measure, double* share, double* coef,
                      double* grad);
void vFEM3Rectangular(int n, double* coord, int* nodes, double* measure, double* share, double* coef,
                      double* grad);
void vFEM3Cube(int n, double* coord, int* nodes, double* measure, double* share, double* coef, double* grad);

void vInter0Vertex(int n, double* coord, int* nodes, double* point, double* values, double* result);
void vInter1Line(int n, double* coord, int* nodes, double* point, double* values, double* result);
void vInter2Line(int n, double* coord, int* nodes, double* point, double* values, double* result);
void vInter3Line(int n, double* coord, int* nodes, double* point, double* values, double* result);
void vInter2Quadrilateral(int n, double* coord, int* nodes, double* point, double* values, double* result);
void vInter3Quadrilateral(int n, double* coord, int* nodes, double* point, double* values, double* result);
void vInter2Triangle(int n, double* coord, int* nodes, double* point, double* values, double* result);
void vInter3Triangle(int n, double* coord, int* nodes, double* point, double* values, double* result);
void vInter3Tetrahedron(int n, double* coord, int* nodes, double* point, double* values, double* result);
void vInter3Hexahedron(int n, double* coord, int* nodes, double* point, double* values, double* result);

// ---- method tables by code, filled by vCellInit ---------------------------
extern vcellInterFunction vcellmethodint[VCELL_NTYPES];
extern vcellFVMFunction vcellmethodfvm[VCELL_NTYPES];
extern vcellFEMFunction vcellmethodfem[VCELL_NTYPES];
// Fills the three tables (called by vCellInit).
void vCellInitMethods();
// Finite volumes of codes 5 and 11: the circumcentre routines (true, as
// after vCellInit) or the direct formulas; returns 1.
int gzSetFVMFactorsKG(bool on);
// True once vCellInit has run.
bool vCellInitialized();

#endif
