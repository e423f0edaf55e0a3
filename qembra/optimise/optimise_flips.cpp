// The flips of the optimisation, each tested before anything is made: the
// 3-2 flip of an edge's ring, the 2-3 flip of a face and the 2-2 and 4-4
// flips of an edge between coplanar points. A flip must pass exact
// orientation tests and, unless the quality value asks for none, make new
// tetrahedra whose largest dihedral angle is smaller than the value says.
#include <algorithm>

#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

bool qembramesh::removeedgebyflip32(double* key, triface* abtetlist, triface* newtetlist,
                                    queue* flipque) {
  point a = org(abtetlist[0]), b = dest(abtetlist[0]);
  point p0 = apex(abtetlist[0]), p1 = apex(abtetlist[1]), p2 = apex(abtetlist[2]);
  if (!(orient3d(p1, p0, p2, a) < 0.0)) return false;
  if (!(orient3d(p0, p1, p2, b) < 0.0)) return false;
  if (key != nullptr && *key > -1.0) {
    // A rejection leaves the value it found: the deeper steps of an n-to-m
    // removal report through it that a quality test failed.
    const double before = *key;
    *key = std::min(dihedralquality(p1, p0, p2, a), dihedralquality(p0, p1, p2, b));
    if (!(*key > before)) return false;
  }
  tetrahedron fresh[2] = {newflipttet(abtetlist[0].tet, p1, p0, p2, a),
                          newflipttet(abtetlist[0].tet, p0, p1, p2, b)};
  bondnewtets(fresh, 2);
  moveouterfaces(abtetlist, 3, fresh, 2);
  for (int i = 0; i < 2; i++) newtetlist[i] = triface{fresh[i], 0, 0};
  if (flipque != nullptr) {
    for (tetrahedron t : fresh) {
      for (int l = 1; l < 4; l++) {
        triface f{t, l, 0};
        enqueueflipface(f, flipque);
      }
    }
  }
  return true;
}

bool qembramesh::removefacebyflip23(double* key, triface* abctetlist, triface* newtetlist,
                                    queue* flipque) {
  triface abc = abctetlist[0];
  abc.ver &= ~1;
  point a = org(abc), b = dest(abc), c = apex(abc), d = oppo(abc);
  point e = oppo(abctetlist[1]);
  if (!(orient3d(e, d, a, b) < 0.0)) return false;
  if (!(orient3d(e, d, b, c) < 0.0)) return false;
  if (!(orient3d(e, d, c, a) < 0.0)) return false;
  double q = 0.0;
  const bool tested = key != nullptr && *key > -1.0;
  if (tested) {
    q = std::min({dihedralquality(e, d, a, b), dihedralquality(e, d, b, c),
                  dihedralquality(e, d, c, a)});
    if (!(q > *key)) return false;
  }
  flip23s++;
  tetrahedron fresh[3] = {newflipttet(abc.tet, e, d, a, b), newflipttet(abc.tet, e, d, b, c),
                          newflipttet(abc.tet, e, d, c, a)};
  triface old[2] = {abc, abctetlist[1]};
  bondnewtets(fresh, 3);
  moveouterfaces(old, 2, fresh, 3);
  for (int i = 0; i < 3; i++) newtetlist[i] = triface{fresh[i], 0, 0};
  if (flipque != nullptr) {
    for (tetrahedron t : fresh) {
      for (int l = 2; l < 4; l++) {
        triface f{t, l, 0};
        enqueueflipface(f, flipque);
      }
    }
  }
  if (tested) *key = q;
  return true;
}

bool qembramesh::removeedgebyflip22(double* key, int n, triface* abctetlist, queue*) {
  triface& first = abctetlist[0];
  first.ver |= 1;
  point a = org(first), b = dest(first), c = apex(first), d = oppo(first);
  point e = apex(abctetlist[1]);
  if (key != nullptr && *key > -1.0) {
    double q = std::min(dihedralquality(d, e, c, a), dihedralquality(e, d, c, b));
    if (n == 4) {
      point f = apex(abctetlist[2]);
      q = std::min({q, dihedralquality(e, d, f, a), dihedralquality(d, e, f, b)});
    }
    if (!(q > *key)) return false;
    *key = q;
  }
  flip22(&first, nullptr);
  return true;
}

}  // namespace QEMBRA_NS
