// The factor and interpolation functions of every cell-type code, and the
// switch between the circumcentre routines and the direct formulas for
// triangles and tetrahedra.
#include "grid/vcelltype.h"
#include "stdsys/sysassert.h"

// Three parallel tables indexed by cell-type code. As globals they start zeroed, so a code has no
// functions until vCellInitMethods has run, and code 12 gets none there.
vcellInterFunction vcellmethodint[VCELL_NTYPES];
vcellFVMFunction vcellmethodfvm[VCELL_NTYPES];
vcellFEMFunction vcellmethodfem[VCELL_NTYPES];

namespace {

void set(int c, vcellInterFunction i, vcellFVMFunction v, vcellFEMFunction f) {
  vcellmethodint[c] = i;
  vcellmethodfvm[c] = v;
  vcellmethodfem[c] = f;
}

}  // namespace

// Codes 5 and 11 start with the KG routines. Running this again therefore undoes an earlier
// gzSetFVMFactorsKG(false).
void vCellInitMethods() {
  set(1, vInter0Vertex, vFVM0Vertex, vFEM0Vertex);
  set(2, vInter1Line, vFVM1Line, vFEM1Line);
  set(3, vInter0Vertex, vFVM0Vertex, vFEM0Vertex);
  set(4, vInter2Line, vFVM2Line, vFEM2Line);
  set(5, vInter2Triangle, vFVM2TriangleKG, vFEM2Triangle);
  set(6, vInter2Quadrilateral, vFVM2Rectangular, vFEM2Rectangular);
  set(7, vInter0Vertex, vFVM0Vertex, vFEM0Vertex);
  set(8, vInter3Line, vFVM3Line, vFEM3Line);
  set(9, vInter3Triangle, vFVM3Triangle, vFEM3Triangle);
  set(10, vInter3Quadrilateral, vFVM3Rectangular, vFEM3Rectangular);
  set(11, vInter3Tetrahedron, vFVM3TetrahedronKG, vFEM3Tetrahedron);
  set(13, vInter3Hexahedron, vFVM3Cube, vFEM3Cube);
}

// Replaces two entries of the global table, so it affects later lookups for all grids. Triangles
// in space (code 9) keep vFVM3Triangle either way.
int gzSetFVMFactorsKG(bool on) {
  STDSYS_ASSERT(vCellInitialized(), "initialized");
  vcellmethodfvm[5] = on ? vFVM2TriangleKG : vFVM2Triangle;
  vcellmethodfvm[11] = on ? vFVM3TetrahedronKG : vFVM3Tetrahedron;
  return 1;
}
