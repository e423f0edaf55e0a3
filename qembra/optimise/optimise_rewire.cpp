// Building the tetrahedra of a removal: new records with the corners and
// attributes they need, bonded to each other where they share a face; the
// faces of the old tetrahedra that look outside the removed set handed to
// the new records holding the same corners, and handed back when the
// removal is given up. The old records are only read, never written, so
// handing back needs nothing but their own words.
#include "qembra/mesh/mesh_assert.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {
bool sameface(qembramesh::tetrahedron t, const qembramesh::triface& f) {
  for (int i = 0; i < 4; i++) {
    if (i == qembramesh::loc2oppo[f.loc]) continue;
    if (qembramesh::cornerslot(t, f.tet[4 + i]) < 0) return false;
  }
  return true;
}
}  // namespace

qembramesh::tetrahedron qembramesh::newflipttet(tetrahedron from, point p, point q, point r,
                                                point s) {
  triface t;
  maketetrahedron(&t);
  settetcorner(t.tet, 0, p);
  settetcorner(t.tet, 1, q);
  settetcorner(t.tet, 2, r);
  settetcorner(t.tet, 3, s);
  for (int i = 0; i < input->numberoftetrahedronattributes; i++) {
    setelemattribute(t.tet, i, elemattribute(from, i));
  }
  // A reconstructed mesh keeps the bounds it was given; maketetrahedron
  // leaves -1.0 there.
  if (behavior->regionvolume && !behavior->reconstruct) {
    setvolumebound(t.tet, volumebound(from));
  }
  return t.tet;
}

// Faces shared by two of the new records are bonded to each other; the
// others are left for moveouterfaces.
void qembramesh::bondnewtets(const tetrahedron* fresh, int m) {
  for (int i = 0; i < m; i++) {
    for (int j = i + 1; j < m; j++) {
      for (int l = 0; l < 4; l++) {
        triface f{fresh[i], l, 0};
        if (!sameface(fresh[j], f)) continue;
        point a = org(f), b = dest(f), c = apex(f);
        bondfaces(f, faceat(fresh[j], a, b, c));
      }
    }
  }
}

// True when the neighbour across f is none of the n old tetrahedra.
bool qembramesh::outerface(const triface& f, const triface* old, int n) {
  triface nb;
  tetneighbor(f, nb);
  for (int i = 0; i < n; i++) {
    if (nb.tet == old[i].tet) return false;
  }
  return true;
}

void qembramesh::moveouterfaces(const triface* old, int n, const tetrahedron* fresh, int m) {
  for (int k = 0; k < n; k++) {
    for (int l = 0; l < 4; l++) {
      triface f{old[k].tet, l, 0};
      if (!outerface(f, old, n)) continue;
      int j = 0;
      while (j < m && !sameface(fresh[j], f)) j++;
      QEMBRA_MESH_ASSERT_IN("qembra.cxx", j < m);
      attachface(faceat(fresh[j], org(f), dest(f), apex(f)), across(f));
    }
  }
}

void qembramesh::relinkouterfaces(const triface* old, int n) {
  for (int k = 0; k < n; k++) {
    for (int l = 0; l < 4; l++) {
      triface f{old[k].tet, l, 0};
      if (outerface(f, old, n)) attachface(f, across(f));
    }
  }
}

}  // namespace QEMBRA_NS
