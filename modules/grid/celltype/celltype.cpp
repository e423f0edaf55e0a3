// The older cell-type tables, derived from the newer ones so that both sets
// come from one source: a copy, with the tetrahedron's edges e3 and e5
// exchanged, and the older functions in the method tables.
#include "grid/celltype/celltype.h"

#include <cstring>
#include <utility>

// All tables are indexed by the cell-type number and hold zeros until cellInit has run.
char const* celltypename[VCELL_NTYPES];
int celldimension[VCELL_NTYPES];
int cellspacedim[VCELL_NTYPES];
int cellgriddim[VCELL_NTYPES];
int cellcodim[VCELL_NTYPES];
int cellnodenumber[VCELL_NTYPES];
int celledgenumber[VCELL_NTYPES];
int cellsidenumber[VCELL_NTYPES];
int cellenode1[VCELL_NTYPES][VCELL_MAXEDGES];
int cellenode2[VCELL_NTYPES][VCELL_MAXEDGES];
int cellesidel[VCELL_NTYPES][VCELL_MAXEDGES];
int cellesider[VCELL_NTYPES][VCELL_MAXEDGES];
int cellstype[VCELL_NTYPES][VCELL_MAXSIDES];
int cellssize[VCELL_NTYPES][VCELL_MAXSIDES];
int cellsnode[VCELL_NTYPES][VCELL_MAXSIDES][VCELL_MAXSIDENODES];
int cellsedge[VCELL_NTYPES][VCELL_MAXSIDES][VCELL_MAXEDGES];
int cellsside[VCELL_NTYPES][VCELL_MAXSIDES][VCELL_MAXSIDES];
// Type numbers that cellInit does not register, such as 12, keep null entries here.
cellFEMFunction cellmethodfem[VCELL_NTYPES];
cellFVMFunction cellmethodfvm[VCELL_NTYPES];
cellInterFunction cellmethodint[VCELL_NTYPES];

namespace {

// Set by ld_init_celltype alone; a direct call of cellInit leaves it unchanged.
bool InitFlag = false;

// T and N are deduced from both arguments, so tables of different shape do not compile. For a
// table of several dimensions T is a whole row type, and sizeof still covers everything. For the
// names just the pointers are copied, so both modules share the strings.
template <class T, size_t N>
void copy(T (&to)[N], T const (&from)[N]) {
  std::memcpy(to, from, sizeof to);
}

// The older tetrahedron numbers its edges at node 0 the other way round:
// e3 (0,1) and e5 (0,3), so that edges e and e+3 are opposite.
void exchange_tetrahedron_edges() {
  int const t = 11, a = 3, b = 5;
  // The end nodes and the two side tables describe the same edge and have to move together.
  std::swap(cellenode1[t][a], cellenode1[t][b]);
  std::swap(cellenode2[t][a], cellenode2[t][b]);
  std::swap(cellesidel[t][a], cellesidel[t][b]);
  std::swap(cellesider[t][a], cellesider[t][b]);
  for (int s = 0; s < cellsidenumber[t]; ++s)
    for (int k = 0; k < cellssize[t][s]; ++k) {
      int& e = cellsedge[t][s][k];
      // Both renamings happen in one expression, because two separate assignments in sequence
      // would turn 3 into 5 and then back into 3.
      e = e == a ? b : e == b ? a : e;
    }
}

// The order of the arguments is interpolation, finite volume, finite element, unlike the order in
// which the tables are declared.
void methods(int c, cellInterFunction i, cellFVMFunction v, cellFEMFunction f) {
  cellmethodint[c] = i;
  cellmethodfvm[c] = v;
  cellmethodfem[c] = f;
}

}  // namespace

int cellInit() {
  // The newer tables must be filled before they are copied.
  vCellInit();
  copy(celltypename, vcelltypename);
  copy(celldimension, vcelldimension);
  copy(cellspacedim, vcellspacedim);
  copy(cellgriddim, vcellgriddim);
  copy(cellcodim, vcellcodim);
  copy(cellnodenumber, vcellnodenumber);
  copy(celledgenumber, vcelledgenumber);
  copy(cellsidenumber, vcellsidenumber);
  copy(cellenode1, vcellenode1);
  copy(cellenode2, vcellenode2);
  copy(cellesidel, vcellesidel);
  copy(cellesider, vcellesider);
  copy(cellstype, vcellstype);
  copy(cellssize, vcellssize);
  copy(cellsnode, vcellsnode);
  copy(cellsedge, vcellsedge);
  copy(cellsside, vcellsside);
  // This has to follow the copies. As each call starts from a fresh copy, calling cellInit twice
  // does not swap the two edges back.
  exchange_tetrahedron_edges();
  // The three vertex types 1, 3 and 7 share one set of functions, since these read no coordinates.
  methods(1, Inter0Vertex, FVM0Vertex, FEM0Vertex);
  methods(2, Inter1Line, FVM1Line, FEM1Line);
  methods(3, Inter0Vertex, FVM0Vertex, FEM0Vertex);
  methods(4, Inter2Line, FVM2Line, FEM2Line);
  methods(5, Inter2Triangle, FVM2Triangle, FEM2Triangle);
  methods(6, Inter2Quadrilateral, FVM2Rectangular, FEM2Rectangular);
  methods(7, Inter0Vertex, FVM0Vertex, FEM0Vertex);
  methods(8, Inter3Line, FVM3Line, FEM3Line);
  methods(9, Inter3Triangle, FVM3Triangle, FEM3Triangle);
  methods(10, Inter3Quadrilateral, FVM3Rectangular, FEM3Rectangular);
  methods(11, Inter3Tetrahedron, FVM3Tetrahedron, FEM3Tetrahedron);
  methods(13, Inter3Hexahedron, FVM3Cube, FEM3Cube);
  return 1;
}

// Fills the tables on the first call and does nothing later; the result is 0 each time, whereas
// cellInit returns 1.
extern "C" int ld_init_celltype() {
  if (!InitFlag) {
    cellInit();
    InitFlag = true;
  }
  return 0;
}

// Searches this module's own name table, whose entries are null until the tables have been filled.
int ctFind(char const* name) { return vctFindIn(celltypename, name); }
