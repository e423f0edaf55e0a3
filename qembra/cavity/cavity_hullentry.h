// The outer tetrahedron's entry kept on a live tetrahedron when a point's
// cavity is filled, in every version: the next search that starts from the
// hull would otherwise read a freed record.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA_CAVITY_CAVITY_HULLENTRY_H
#define QEMBRA_CAVITY_CAVITY_HULLENTRY_H

#include "qembra/cavity/cavity_lists.h"
#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {
namespace cavitylists {

// Before the cavity's old tetrahedra (`tetlists`) are freed: when the entry
// names one of them, a new tetrahedron of the star (`ceillists`) at a hull
// face takes it. The new tetrahedron made on a bare hull face of the cavity
// takes it as it is made; a point on a hull facet replaces the cavity's
// hull faces by its new subfaces instead, and the entry named a tetrahedron
// at the old ones.
inline void keephullentry(qembramesh& m, int n, qembramesh::list** tetlists,
                          qembramesh::list** ceillists) {
  const qembramesh::tetrahedron entry = qembramesh::decodeptr(m.dummytet[0]);
  // The cavity's tetrahedra are infected: most entries are not, and the
  // lists need no walk.
  if (entry == nullptr || entry == m.dummytet || !qembramesh::infected({entry, 0, 0})) return;
  bool incavity = false;
  for (int i = 0; i < n && !incavity; i++) {
    for (int j = 0; j < tetlists[i]->len() && !incavity; j++) {
      incavity = tetitem(tetlists[i], j).tet == entry;
    }
  }
  if (!incavity) return;
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < ceillists[i]->len(); j++) {
      qembramesh::triface t = tetitem(ceillists[i], j);
      for (t.loc = 0; t.loc < 4; t.loc++) {
        qembramesh::triface out;
        qembramesh::tetneighbor(t, out);
        if (out.tet == m.dummytet) {
          m.dummytet[0] = qembramesh::encode(t.tet, t.loc);
          return;
        }
      }
    }
  }
}

}  // namespace cavitylists
}  // namespace QEMBRA_NS

#endif
