// The split of a subface at a point inside it into three, and its inverse.
#include "qembra141/insertion/insertion_handles.h"

#include <cstdio>

namespace qembra_141 {

using namespace splitting;

namespace {
// The face (p, q, v) of the split tetrahedralization on the side of t, the
// face (a, b, v): it lies in the tetrahedron across t's face through the
// corner `shared` (a or b), v and the corner opposite t.
Q::triface besideface(Q& m, const Q::triface& t, Q::point shared, Q::point v, Q::point p,
                      Q::point q) {
  Q::triface n;
  Q::sym(faceat(t.tet, shared, v, Q::oppo(t)), n);
  if (n.tet == m.dummytet) return n;
  return faceat(n.tet, p, q, v);
}
}  // namespace

void qembramesh::splitsubface(point v, face* splitsh, queue* flipqueue) {
  splitsh->shver &= ~1;
  const face abc = *splitsh;
  const point a = sorg(abc), b = sdest(abc), c = sapex(abc);
  if (behavior->verbose > 1) {
    std::printf("  Inserting point %d on subface (%d, %d, %d).\n", pointmark(v), pointmark(a),
                pointmark(b), pointmark(c));
  }
  // The pieces keep the orientation of the old record: (b, c, v) and
  // (c, a, v) in their versions 0.
  const face bcv{newshellas(*this, subfacepool, abc.sh, nullptr, nullptr), 0};
  const face cav{newshellas(*this, subfacepool, abc.sh, nullptr, nullptr), 0};
  setshellcorners(bcv.sh, b, c, v);
  setshellcorners(cav.sh, c, a, v);
  face oldbc = abc, oldca = abc;
  senext(oldbc);
  senext(oldca);
  senext(oldca);
  takeoveredge(*this, oldbc, bcv);
  takeoveredge(*this, oldca, cav);
  replaceshellcorner(abc.sh, c, v);

  // Inner edges: bv, cv, av.
  face x = abc, y = bcv;
  senext(x);
  senext(y);
  senext(y);
  sbond(x, y);
  x = bcv;
  senext(x);
  y = cav;
  senext(y);
  senext(y);
  sbond(x, y);
  x = cav;
  senext(x);
  y = abc;
  senext(y);
  senext(y);
  sbond(x, y);

  for (int side = 0; side < 2; side++) {
    triface t;
    stpivot(face{abc.sh, side}, t);
    if (t.tet == dummytet) continue;
    const triface f1 = besideface(*this, t, b, v, b, c);
    if (f1.tet != dummytet) tsbondside(f1, bcv);
    const triface f2 = besideface(*this, t, a, v, c, a);
    if (f2.tet != dummytet) tsbondside(f2, cav);
  }
  if (behavior->verbose > 3) {
    const face made[3] = {abc, bcv, cav};
    const char* label[3] = {"    Updating abv ", "    Creating bcv ", "    Creating cav "};
    for (int i = 0; i < 3; i++) {
      std::printf("%s", label[i]);
      face s = made[i];
      printsh(&s);
    }
  }
  queueedge(*this, flipqueue, abc);
  queueedge(*this, flipqueue, bcv);
  queueedge(*this, flipqueue, cav);
  *splitsh = abc;
}

void qembramesh::unsplitsubface(face* splitsh) {
  const face abv = *splitsh;
  const point a = sorg(abv), b = sdest(abv), v = sapex(abv);
  face e1 = abv, e2 = abv, bcv, cav;
  senext(e1);
  senext(e2);
  senext(e2);
  spivot(e1, bcv);
  spivot(e2, cav);
  const point c = othershellcorner(bcv.sh, b, v);
  if (behavior->verbose > 1) {
    std::printf("  Removing point %d on subface (%d, %d, %d).\n", pointmark(v), pointmark(a),
                pointmark(b), pointmark(c));
  }
  replaceshellcorner(abv.sh, v, c);
  findedge(&bcv, b, c);
  findedge(&cav, c, a);
  takeoveredge(*this, bcv, e1);
  takeoveredge(*this, cav, e2);
  shellfacedealloc(subfacepool, bcv.sh);
  shellfacedealloc(subfacepool, cav.sh);
}

}  // namespace qembra_141
