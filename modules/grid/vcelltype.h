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
void dummy();

#endif
